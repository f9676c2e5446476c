#include "win32/cp932_text.h"

#include <algorithm>

#include "win32/windows_api.h"

namespace qm::win32 {

namespace {

constexpr UINT kCp932 = 932;

std::wstring ToWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::wstring Cp932ToWide(std::string_view text) { return ToWide(kCp932, text); }
std::string WideToCp932(std::wstring_view text) { return FromWide(kCp932, text); }
std::optional<std::string> WideToCp932Exactly(std::wstring_view text) {
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    BOOL defaulted = FALSE;
    const int length = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                           0, nullptr, &defaulted);
    if (length <= 0 || defaulted) return std::nullopt;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, text.data(), size, narrow.data(), length,
                        nullptr, nullptr);
    return narrow;
}

std::wstring PathToWide(std::string_view path) { return ToWide(CP_UTF8, path); }
std::string WideToPath(std::wstring_view path) { return FromWide(CP_UTF8, path); }

std::wstring FilePathToWide(std::string_view path) {
    std::wstring wide = PathToWide(path);
    // Room for a file name of 8.3 beside a directory, as the documented limit asks.
    if (wide.size() < MAX_PATH - 12 || wide.starts_with(L"\\\\?\\")) return wide;
    if (wide.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + wide.substr(2);
    if (wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\') return L"\\\\?\\" + wide;
    return wide;  // relative: the prefix cannot help it
}

std::wstring ModuleFileName(void* module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), path.data(), size);
        // A path cut short fills the buffer; the longest a path can be is 32767 characters.
        if (length < size || size >= 32768) {
            path.resize(std::min(length, size));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace qm::win32
