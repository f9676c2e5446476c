#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/key_chord.h"

namespace qm {

// "Win+Ctrl+Alt+Shift+T": the modifiers in that order, then the key's name (a letter, a
// digit, F1-F24, a named key such as Enter or PageUp, or VK and two hex digits for any other).
std::string ChordName(KeyChord chord);

// The chord a name gives, in any case, its modifiers in any order, each at most once; none
// for a text that names no chord IsKeyChord accepts.
std::optional<KeyChord> ParseChordName(std::string_view name);

}  // namespace qm
