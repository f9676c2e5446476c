#pragma once

#include <cstdint>

namespace qm {

// A key pressed with modifiers, as a key item stores it and as the platform sends it: the
// virtual-key code (the platform's values) and which of the four modifiers are held.
struct KeyChord {
    std::uint16_t modifiers = 0;
    std::uint16_t key = 0;
    bool operator==(const KeyChord&) const = default;
};

inline constexpr std::uint16_t kChordCtrl = 0x0001;
inline constexpr std::uint16_t kChordShift = 0x0002;
inline constexpr std::uint16_t kChordAlt = 0x0004;
inline constexpr std::uint16_t kChordWin = 0x0008;
inline constexpr std::uint16_t kChordModifiers = kChordCtrl | kChordShift | kChordAlt | kChordWin;

// Virtual-key codes the core names.
inline constexpr std::uint16_t kVkShiftKey = 0x10;
inline constexpr std::uint16_t kVkSpaceKey = 0x20;
inline constexpr std::uint16_t kVkControlKey = 0x11;
inline constexpr std::uint16_t kVkMenuKey = 0x12;
inline constexpr std::uint16_t kVkLeftWin = 0x5B;
inline constexpr std::uint16_t kVkRightWin = 0x5C;
inline constexpr std::uint16_t kVkF1 = 0x70;
inline constexpr std::uint16_t kVkF24 = 0x87;
inline constexpr std::uint16_t kVkLeftShift = 0xA0;
inline constexpr std::uint16_t kVkRightShift = 0xA1;
inline constexpr std::uint16_t kVkLeftControl = 0xA2;
inline constexpr std::uint16_t kVkRightControl = 0xA3;
inline constexpr std::uint16_t kVkLeftMenu = 0xA4;
inline constexpr std::uint16_t kVkRightMenu = 0xA5;

// The chord modifier a key is, or 0 for a key that is none.
constexpr std::uint16_t ModifierOfKey(std::uint16_t key) {
    switch (key) {
        case kVkControlKey:
        case kVkLeftControl:
        case kVkRightControl: return kChordCtrl;
        case kVkShiftKey:
        case kVkLeftShift:
        case kVkRightShift: return kChordShift;
        case kVkMenuKey:
        case kVkLeftMenu:
        case kVkRightMenu: return kChordAlt;
        case kVkLeftWin:
        case kVkRightWin: return kChordWin;
        default: return 0;
    }
}

constexpr bool IsFunctionKey(std::uint16_t key) { return key >= kVkF1 && key <= kVkF24; }

// What a key item may hold: a key that is no modifier, held with Ctrl, Alt or the Windows key,
// or a function key with any of them or none. Shift with a letter alone is typing.
constexpr bool IsKeyChord(KeyChord chord) {
    if (chord.key == 0 || chord.key > 0xFE || ModifierOfKey(chord.key) != 0) return false;
    if ((chord.modifiers & ~kChordModifiers) != 0) return false;
    return IsFunctionKey(chord.key) || (chord.modifiers & (kChordCtrl | kChordAlt | kChordWin));
}

}  // namespace qm
