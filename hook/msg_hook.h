#pragma once

#include <cstdint>
#include <optional>

#include "platform/messages.h"
#include "platform/shared_hook_state.h"

namespace qm {

// What the hook needs from the platform while it runs inside some application.
class HookHost {
public:
    virtual ~HookHost() = default;
    virtual std::intptr_t CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept = 0;
    // Synchronous, waiting at most `timeoutMs` (and not at all for a program that the platform
    // knows to be hung); none when no answer came.
    virtual std::optional<std::intptr_t> SendToMain(Hwnd main, std::uint32_t message,
                                                    std::uintptr_t wParam, std::intptr_t lParam,
                                                    std::uint32_t timeoutMs) noexcept = 0;
    virtual void PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) noexcept = 0;
    // Whether the window still exists (a killed program's windows are gone).
    virtual bool IsWindowAlive(Hwnd window) noexcept = 0;
    // A millisecond clock that wraps around.
    virtual std::uint32_t Now() noexcept = 0;
    // Lets the program take the keyboard for its popup: the application the press is in may
    // allow that, a program in the background may not take it by itself.
    virtual void LetProgramTakeForeground() noexcept = 0;
};

// How long the hook waits for the main window. A program that is alive but slow (a loaded
// machine) must still get its query; one that stopped answering costs each later press only a
// short wait until it retrieves messages again.
inline constexpr std::uint32_t kQueryTimeoutMs = 1500;
inline constexpr std::uint32_t kStalledQueryTimeoutMs = 50;
// A query still marked as under way after this long has lost its asker.
inline constexpr std::uint32_t kQueryAbandonedMs = 2 * kQueryTimeoutMs;

// Input for the popup, and the popup's rules, wait for the program to say that it stands
// behind the popup flag at most `kAliveCheckMs`, and ask again after `kProgramQuietMs`.
inline constexpr std::uint32_t kProgramQuietMs = 200;
inline constexpr std::uint32_t kAliveCheckMs = 250;

// Whether the popup flag holds: set, and the program stands behind it. A flag that it does not
// stand behind (a stray write, or one that a killed program left) is cleared, so that it costs
// an application no more than the one message; one that it does not answer for marks the
// program stalled as well.
bool PopupHeld(SharedHookState& state, HookHost& host) noexcept;

// Whether the rules leave every record of this message number alone: true for nearly every
// message, so that a caller on the path of every message can pass those on at once.
inline bool RulesLeaveAlone(std::uint32_t message, const SharedHookState& state) noexcept {
    // Besides these (the buttons, and the commands in capture), the rules act only while the
    // popup is shown. One branch, not one per compare.
    return (message - kWmRButtonDown > kWmMButtonUp - kWmRButtonDown) &
           (message - kWmCommand > kWmSysCommand - kWmCommand) &
           (state.popupActive.load(std::memory_order_relaxed) == 0);
}

// The rules of the retrieval filter over one record. Allocates nothing, never throws.
std::intptr_t MsgHookProc(int code, std::uintptr_t wParam, Msg* record, SharedHookState& state,
                          HookHost& host) noexcept;

// Called for every message the program's own process retrieves: it is alive and answering.
void NoteProgramRetrieved(SharedHookState& state, HookHost& host) noexcept;

// Every word back to zero, as at a start: a program that was killed leaves its words behind
// in the shared section, and none of them may carry over. The list of programs never hooked
// gets a serial no earlier run gave it.
void ResetHookState(SharedHookState& state) noexcept;

}  // namespace qm
