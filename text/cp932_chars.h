#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// Code page 932 stepping: a lead byte begins a two-byte character. The trail byte's values
// overlap the lead range and ASCII, so a text can only be stepped from a known character start.
inline bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The start of the character after the one starting at `pos`; a lead byte at the very end
// counts as a whole character.
inline std::size_t Cp932Next(std::string_view text, std::size_t pos) {
    const std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
    return pos + step < text.size() ? pos + step : text.size();
}

// The leading part of `text` of at most `maxBytes` bytes that ends on a character boundary, as
// a text read into a buffer of maxBytes + 1 bytes is cut without leaving half a character.
inline std::string_view Cp932Leading(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = Cp932Next(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace qm
