#pragma once

// What every copy of the DLL shares: the hook's words and the mailbox for menu reads.
#include <windows.h>

#include "hook/dll/hook_dll.h"

namespace qm::dll {

inline constexpr int kMaxStates = 8192;
inline constexpr int kMaxEntries = 512;

enum class MenuRequest : LONG { kStates = 1, kEntries = 2 };

// One menu read at a time, from whichever process asks, answered by the hook running in the
// process that owns the menu.
struct MenuMailbox {
    LONG busy;      // 1 while a request is under way
    LONG serial;    // of the request under way
    LONG answered;  // the serial of the last request answered
    LONG kind;
    HWND window;
    HMENU menu;
    int count;
    QmMenuState states[kMaxStates];
    QmMenuEntry entries[kMaxEntries];
};

struct Shared {
    SharedHookState hook;
    HHOOK installed;
    DWORD programProcess;
    MenuMailbox mailbox;
};

Shared& TheShared();

}  // namespace qm::dll
