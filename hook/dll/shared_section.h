#pragma once

// What every copy of the DLL shares: the hook's words and the mailbox for menu reads.
#include <windows.h>

#include "hook/dll/hook_dll.h"
#include "hook/menu_mailbox.h"

namespace qm::dll {

// What a read asks for: the states of every command, or the title of one.
enum class MenuRead : LONG { kStates, kTitle };

// One menu read at a time, from whichever process asks, answered by the hook running in the
// process that owns the menu.
struct MenuMailbox {
    MenuMailboxWords words;
    MenuRead kind;  // the request
    HWND window;
    WORD id;
    int count;  // the answer: states, or the title's length
    QmMenuState states[kMaxMenuStates];
    wchar_t title[kQmMenuTitleChars];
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
