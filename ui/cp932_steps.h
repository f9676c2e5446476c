#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// The arrow bars' steps through a CP932 text, one character at a time. Out-of-range positions
// are taken to the nearest end; neither step goes past the ends of the text.
std::int16_t NextCharPos(std::int16_t pos, std::string_view str);
// Found by scanning from the start: a byte alone cannot tell a trail byte from a lead byte.
std::int16_t PrevCharPos(std::int16_t pos, std::string_view str);

}  // namespace qm
