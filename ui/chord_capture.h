#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/key_chord.h"
#include "platform/key_watch.h"

namespace qm {

// Which key events capture mode takes as key chords for a registration: a key pressed with
// Ctrl, Alt or the Windows key held, or a function key, is caught (and its repeats and its
// release with it) instead of reaching the application; typing is left alone, AltGr's
// characters too. The modifiers are counted from the events themselves, as the system's flags
// for Alt are not to be relied on.
class ChordCapture {
public:
    struct Verdict {
        KeyVerdict action = KeyVerdict::kPass;
        std::optional<KeyChord> chord;  // a chord caught now
    };

    // `inProgram`: the program's own window has the keyboard; its keys are its own.
    Verdict Take(const KeyStroke& stroke, bool inProgram);

private:
    std::uint16_t HeldModifiers() const;

    std::vector<std::uint16_t> heldModifierKeys_;
    std::vector<std::uint16_t> swallowedKeys_;
    bool altGrControl_ = false;
    bool altGr_ = false;
};

}  // namespace qm
