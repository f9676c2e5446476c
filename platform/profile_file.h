#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The platform's profile files: sections of key=value lines, found by file name. Texts are
// CP932. Neither operation reports why it failed: a file that cannot be read reads as absent.
class ProfileFile {
public:
    virtual ~ProfileFile() = default;
    // The key's value, or `defaultText` when the key or the file is absent, cut to at most
    // `bufferSize` - 1 bytes as a buffer of that size with its terminating zero would hold it.
    virtual std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultText,
                                                std::size_t bufferSize,
                                                std::string_view fileName) = 0;
    // Creates the file, the section and the key as needed; false when it cannot be written.
    virtual bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                           std::string_view value, std::string_view fileName) = 0;
};

}  // namespace qm
