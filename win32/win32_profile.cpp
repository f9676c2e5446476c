// The profile role of the Win32 platform. The file is read and written as CP932 bytes here,
// not through the W profile functions, which write the system's ANSI code page: a Japanese
// name would come back as "?" where that is not 932 (the file's path is a path, UTF-8).
#include "win32/win32_platform.h"

#include <optional>

#include "hook/dll/owners.h"
#include "profile/profile_text.h"
#include "win32/cp932_text.h"

namespace qm::win32 {

namespace {

// Far more than the program's keys take; a larger file is no settings file of its.
constexpr DWORD kMostBytes = 1 << 20;

OwnedHandle OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
    const HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// The file's bytes; empty for a file that is not there; none for one that cannot be read.
std::optional<std::string> ReadProfile(const std::wstring& path) {
    const OwnedHandle file = OpenFile(
        path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kMostBytes) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return std::nullopt;
    }
    bytes.resize(read);
    // One saved as UTF-16 by an editor (the byte-order mark first): its CP932 reading.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        return WideToCp932(std::wstring_view(reinterpret_cast<const wchar_t*>(bytes.data() + 2),
                                             (bytes.size() - 2) / 2));
    }
    return bytes;
}

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
    const OwnedHandle file = OpenFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    return file &&
           WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size() && FlushFileBuffers(file.get());
}

}  // namespace

std::string Win32Platform::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                   std::string_view defaultText,
                                                   std::size_t bufferSize,
                                                   std::string_view fileName) {
    if (bufferSize == 0) return {};
    const std::optional<std::string> file = ReadProfile(FilePathToWide(fileName));
    std::string_view found = defaultText;
    if (file) found = ProfileValue(*file, section, key).value_or(defaultText);
    return std::string(found.substr(0, bufferSize - 1));
}

// Written beside the file and then put in its place, so that the file is whole at every moment.
bool Win32Platform::WritePrivateProfileString(std::string_view section, std::string_view key,
                                              std::string_view value, std::string_view fileName) {
    const std::wstring path = FilePathToWide(fileName);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Wine run by root replaces a read-only file; Windows refuses, as it does a directory.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;
    }
    std::optional<std::string> file = ReadProfile(path);
    if (!file) return false;
    SetProfileValue(*file, section, key, value);
    const std::wstring temporary = path + L".tmp";
    if (!WriteWhole(temporary, *file)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace qm::win32
