#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qm::sim {

// The simulation's profile files: the text of each file by its name, read and written as the
// platform's profile functions do (sections and keys found without regard to case, values
// trimmed, lines ending in CR LF; a key is replaced where it is, or added at its section's end).
class SimProfileFiles {
public:
    std::string Get(std::string_view section, std::string_view key, std::string_view defaultText,
                    std::size_t bufferSize, std::string_view fileName) const;
    bool Write(std::string_view section, std::string_view key, std::string_view value,
               std::string_view fileName);

    // The file's text as it would lie on disk; none when there is no such file.
    std::optional<std::string> Text(std::string_view fileName) const;
    void SetText(std::string_view fileName, std::string text);
    // A file that can be read but not written.
    void SetReadOnly(std::string_view fileName) { readOnly_.insert(std::string(fileName)); }
    // A directory of that name: no profile file there, and none can be made.
    void MakeDirectory(std::string_view fileName) { directories_.insert(std::string(fileName)); }

private:
    std::map<std::string, std::string, std::less<>> files_;
    std::set<std::string, std::less<>> readOnly_;
    std::set<std::string, std::less<>> directories_;
};

}  // namespace qm::sim
