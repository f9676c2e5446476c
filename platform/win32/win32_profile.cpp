// The profile role of the Win32 platform: the W profile functions, CP932 at the boundary (the
// file's path is a path, UTF-8).
#include "platform/win32/win32_platform.h"

#include "platform/win32/cp932_text.h"

namespace qm::win32 {

std::string Win32Platform::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                   std::string_view defaultText,
                                                   std::size_t bufferSize,
                                                   std::string_view fileName) {
    // Without this, bufferSize - 1 below would wrap round to a huge number.
    if (bufferSize == 0) return {};
    std::wstring buffer(bufferSize, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(
        Cp932ToWide(section).c_str(), Cp932ToWide(key).c_str(), Cp932ToWide(defaultText).c_str(),
        buffer.data(), static_cast<DWORD>(bufferSize), PathToWide(fileName).c_str());
    std::string text = WideToCp932(std::wstring_view(buffer.data(), length));
    // The API counted characters, but the caller's limit is in bytes, terminator included. With
    // bufferSize 5, four characters of two bytes each arrive as 8 bytes and are cut to 4.
    if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
    return text;
}

bool Win32Platform::WritePrivateProfileString(std::string_view section, std::string_view key,
                                              std::string_view value, std::string_view fileName) {
    // The API deletes a key or a section when given a null pointer. c_str() is never null, so an
    // empty value is stored as an empty value and deletes nothing.
    return ::WritePrivateProfileStringW(Cp932ToWide(section).c_str(), Cp932ToWide(key).c_str(),
                                        Cp932ToWide(value).c_str(),
                                        PathToWide(fileName).c_str()) != FALSE;
}

}  // namespace qm::win32
