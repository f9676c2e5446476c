#pragma once

// What every copy of the DLL shares: the hook's words and the mailbox for menu reads.
#include <windows.h>

#include "hook/dll/hook_dll.h"
#include "hook/menu_mailbox.h"

namespace qm::dll {

// One menu read at a time, from whichever process asks, answered by the hook running in the
// process that owns the menu.
struct MenuMailbox {
    MenuMailboxWords words;
    HWND window;  // the request
    int count;    // the answer
    QmMenuState states[kMaxMenuStates];
};

struct Shared {
    SharedHookState hook;
    HHOOK installed;
    DWORD programProcess;
    MenuMailbox mailbox;
};

Shared& TheShared();

// The clock and the waiting of a requester.
class TickClock final : public MailboxClock {
public:
    std::uint32_t Now() noexcept override { return GetTickCount(); }
    void Pause() noexcept override { Sleep(1); }
};

}  // namespace qm::dll
