#pragma once

// What every copy of the DLL, 32-bit and 64-bit, and the program share: one named section that
// the program makes, with the hook's words and the mailbox for menu reads. Every member is as
// wide in a 32-bit process as in a 64-bit one.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "hook/dll/hook_dll.h"
#include "hook/menu_answer.h"
#include "hook/menu_mailbox.h"
#include "platform/shared_hwnd.h"

namespace qm::dll {

// What a read asks for: the states of every command, or the title of one.
enum class MenuRead : LONG { kStates, kTitle };

// One menu read at a time, from whichever process asks, answered by the hook running in the
// process that owns the menu.
struct MenuMailbox {
    MenuMailboxWords words;
    MenuRead kind;  // the request
    SharedHwnd window;
    WORD id;
    MenuAnswer answer;
};

// Set by the program once the rest is zero; a section whose first words differ is not ours.
struct SectionHeader {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t size;
    std::uint32_t reserved;
};

struct Shared {
    SectionHeader header;
    SharedHookState hook;
    std::atomic<std::uint32_t> programProcess;
    MenuMailbox mailbox;
};

inline constexpr std::uint32_t kSharedMagic = 0x4B484D51;  // "QMHK"
inline constexpr std::uint32_t kSharedVersion = 6;
// A layout that a change left different between the two widths fails one of the two builds.
static_assert(sizeof(Shared) == 263396, "the shared section's layout changed: bump its version");

// The shared section of this process: nullptr while there is none that is the program's (not
// made yet, or another layout or owner under its name). Any thread may ask.
Shared* TheShared() noexcept;

// The message that asks a menu's owner to answer a read; registered when the section is
// first kept, so 0 while TheShared() gives none.
extern std::atomic<UINT> g_readMenuMessage;
inline UINT ReadMenuMessage() noexcept { return g_readMenuMessage.load(std::memory_order_relaxed); }

// What the program's making of the section came to.
enum class SectionMade { kMade, kFailed, kNameTaken };

// The program's: makes the section, open to the current user only, or takes over the one a
// killed copy left; kNameTaken while the name holds a section that is not ours (another owner,
// size or header), which can be tried again once its holders are gone.
SectionMade CreateSharedSection() noexcept;

// Set each time a menu read is answered, so that its requester wakes at once rather than at
// its next look: on a loaded machine a thread that sleeps for a millisecond gets its turn again
// only some milliseconds later. nullptr where it could not be made or opened.
HANDLE AnswerSignal() noexcept;

// The clock and the waiting of a requester: until an answer is signalled, a millisecond at
// most (a signal can be a stale one; the requester looks at the stage word either way).
class TickClock final : public MailboxClock {
public:
    std::uint32_t Now() noexcept override { return GetTickCount(); }
    void Pause() noexcept override {
        if (HANDLE signal = AnswerSignal()) {
            WaitForSingleObject(signal, 1);
        } else {
            Sleep(1);
        }
    }
};

}  // namespace qm::dll
