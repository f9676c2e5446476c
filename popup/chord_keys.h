#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/key_chord.h"
#include "platform/key_input.h"

namespace qm {

// The events that make `chord` while the user holds `held`: a held modifier the chord does
// not have goes up first and down again at the end, so that the application sees the chord
// alone and the user's keys as they are; the chord's modifiers not held are pressed around
// the key and let go after it.
std::vector<KeyEvent> ChordKeyEvents(KeyChord chord, std::span<const std::uint16_t> held);

}  // namespace qm
