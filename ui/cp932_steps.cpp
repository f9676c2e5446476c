#include "ui/cp932_steps.h"

#include "text/cp932_chars.h"

namespace qm {

std::int16_t NextCharPos(std::int16_t pos, std::string_view str) {
    const auto len = static_cast<std::int16_t>(str.size());
    if (len == 0) return 0;
    if (pos < 0) pos = 0;
    // A position at the end falls back onto the last byte: in "abc", 3 becomes 2 and the step
    // returns 3 again.
    if (pos >= len) pos = static_cast<std::int16_t>(len - 1);
    return static_cast<std::int16_t>(Cp932Next(str, static_cast<std::size_t>(pos)));
}

std::int16_t PrevCharPos(std::int16_t pos, std::string_view str) {
    const auto len = static_cast<std::int16_t>(str.size());
    if (len == 0) return 0;
    if (pos < 0) pos = 0;
    if (pos > len) pos = len;
    std::size_t start = 0;
    while (start < str.size()) {
        const std::size_t next = Cp932Next(str, start);
        // Stops at the last character that begins before pos: for "abc" and 2, start goes 0, 1 and
        // 1 is returned.
        if (next >= static_cast<std::size_t>(pos)) break;
        start = next;
    }
    return static_cast<std::int16_t>(start);
}

}  // namespace qm
