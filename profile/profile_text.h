#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A profile file's text as the profile functions read and write it: sections and keys found
// without regard to case, values trimmed, lines ending in CR LF. Bytes are taken as they are
// (CP932 in this program's files): no byte of a lead or trail byte's range has a meaning here
// but `[` and `]` at a section line's ends, which no key of the program begins with.

// The key's value; none when the section or the key is absent.
std::optional<std::string_view> ProfileValue(std::string_view file, std::string_view section,
                                             std::string_view key);

// The key replaced where it is, or added at its section's end, the section at the file's end.
void SetProfileValue(std::string& file, std::string_view section, std::string_view key,
                     std::string_view value);

}  // namespace qm
