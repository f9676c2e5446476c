#pragma once

#include <algorithm>
#include <cstdint>

#include "hook/menu_states.h"

namespace qm {

// What a title read into a 64-byte buffer can need, in UTF-16 units with the NUL.
inline constexpr int kMenuTitleChars = 64;

// The answer part of a menu read, in memory that every process of the user can write: the
// requester takes a count as no more than the room it has, and a text as no longer.
struct MenuAnswer {
    std::int32_t count;  // states, or the title's length
    MenuStatePair states[kMaxMenuStates];
    char16_t title[kMenuTitleChars];
};

// Of `count` entries, how many a reader with `room` for them takes: none for a negative count.
constexpr int TakenCount(std::int32_t count, int room) noexcept {
    return std::clamp(count, 0, std::max(room, 0));
}

// Copies the answer's states into `out` (room for `capacity`); how many.
int TakeStates(const MenuAnswer& answer, MenuStatePair* out, int capacity) noexcept;

// Copies the answer's title into `out` (room for `capacity` units with the NUL, Char a UTF-16
// unit); its length.
template <class Char>
int TakeTitle(const MenuAnswer& answer, Char* out, int capacity) noexcept {
    static_assert(sizeof(Char) == sizeof(char16_t));
    if (capacity <= 0) return 0;
    const int length = TakenCount(answer.count, std::min(capacity, kMenuTitleChars) - 1);
    std::copy_n(answer.title, length, out);
    out[length] = Char{};
    return length;
}

}  // namespace qm
