#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

// One key event of the keyboard, before any application has it.
struct KeyStroke {
    std::uint16_t key = 0;  // the virtual-key code, left and right modifiers apart
    bool up = false;
    bool injected = false;      // made by a program (SendInput), not typed
    bool altGrControl = false;  // the Left Ctrl that a layout's AltGr sends before Right Alt
};

enum class KeyVerdict {
    kPass,
    kSwallow,
    // Swallowed while Alt or the Windows key is down: a key that is no modifier goes to the
    // system in its place, or the modifier let go alone would open the menu bar or Start.
    kSwallowMasked,
};

class KeyWatcher {
public:
    virtual ~KeyWatcher() = default;
    // Called for every key event while the watch runs, on a thread of the watch's own (the
    // system holds the desktop's keys until it answers), so it touches nothing but its own
    // state and posts what it must tell; `foreground` the window that has the keyboard now.
    virtual KeyVerdict OnKey(const KeyStroke& stroke, Hwnd foreground) = 0;
};

// The keyboard seen before the applications.
class KeyWatch {
public:
    virtual ~KeyWatch() = default;
    // False when the system refused it; one watch at a time.
    virtual bool StartKeyWatch(KeyWatcher& watcher) = 0;
    virtual void StopKeyWatch() = 0;
};

}  // namespace qm
