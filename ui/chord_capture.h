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
// characters too, and the keyboard's ways into the menus, whose commands are caught as menu
// commands: Alt+Space, and Alt with a letter or a digit where there is a menu bar. The modifiers
// are counted from the events themselves, as the system's flags for Alt are not to be relied on.
class ChordCapture {
public:
    struct Verdict {
        KeyVerdict action = KeyVerdict::kPass;
        std::optional<KeyChord> chord;  // a chord caught now
    };

    // Where the keyboard is: in the program's own window, whose keys are its own, or in one
    // with a menu bar.
    struct Foreground {
        bool inProgram = false;
        bool menuBar = false;
    };
    Verdict Take(const KeyStroke& stroke, Foreground foreground);

private:
    std::uint16_t HeldModifiers() const;

    std::vector<std::uint16_t> heldModifierKeys_;
    std::vector<std::uint16_t> swallowedKeys_;
    bool altGrControl_ = false;
    bool altGr_ = false;
};

}  // namespace qm
