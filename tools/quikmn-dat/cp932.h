#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::tool {

// Conversions through iconv; nullopt when the text is not valid in the source encoding or has
// no form in the target one.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);

}  // namespace qm::tool
