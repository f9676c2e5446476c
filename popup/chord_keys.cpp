#include "popup/chord_keys.h"

#include <array>

namespace qm {

namespace {

// The key each chord modifier is pressed with, in the order they go down.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 4> kModifierKeys = {{
    {kChordCtrl, kVkLeftControl},
    {kChordAlt, kVkLeftMenu},
    {kChordShift, kVkLeftShift},
    {kChordWin, kVkLeftWin},
}};

}  // namespace

std::vector<KeyEvent> ChordKeyEvents(KeyChord chord, std::span<const std::uint16_t> held) {
    std::vector<KeyEvent> events;
    std::vector<std::uint16_t> released;
    std::uint16_t heldModifiers = 0;
    for (const std::uint16_t key : held) {
        const std::uint16_t modifier = ModifierOfKey(key);
        if (modifier == 0) continue;
        if (chord.modifiers & modifier) {
            heldModifiers |= modifier;
        } else {
            events.push_back({key, true});
            released.push_back(key);
        }
    }
    std::vector<std::uint16_t> pressed;
    for (const auto& [modifier, key] : kModifierKeys) {
        if ((chord.modifiers & modifier) && !(heldModifiers & modifier)) {
            events.push_back({key, false});
            pressed.push_back(key);
        }
    }
    events.push_back({chord.key, false});
    events.push_back({chord.key, true});
    for (auto key = pressed.rbegin(); key != pressed.rend(); ++key) events.push_back({*key, true});
    for (const std::uint16_t key : released) events.push_back({key, false});
    return events;
}

}  // namespace qm
