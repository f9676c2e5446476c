#include "platform/win32/cp932_text.h"

#include "platform/win32/windows_api.h"

namespace qm::win32 {

namespace {

constexpr UINT kCp932 = 932;

}  // namespace

std::wstring Cp932ToWide(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(kCp932, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kCp932, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string WideToCp932(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(kCp932, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCp932, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace qm::win32
