#pragma once

#include <cstdint>

#include "hook/msg_hook.h"

namespace qm {

// How the platform handed a retrieved record to the hook.
struct Retrieval {
    bool removing = true;               // false: only peeked, the message stays queued
    bool ownProcess = false;            // retrieved by the program's own process
    std::uint32_t menuReadMessage = 0;  // the number of a menu read request (0: none)
};

// What the platform does besides giving the record its new message number.
enum class FilterAction {
    kNone,
    // Peeked: take the queued message of the peeked number out of the queue and post the
    // record, with its new number, to its window in its place.
    kSwapQueued,
    // A menu read request: answer it (the record is swallowed).
    kAnswerMenuRead,
};

struct FilterVerdict {
    FilterAction action = FilterAction::kNone;
    std::uint32_t message = 0;  // the record's message number from now on
    bool operator==(const FilterVerdict&) const = default;
};

// Everything the Win32 hook decides about one retrieved record, wherever it runs. The rules
// (MsgHookProc) act when a message is removed; beyond them:
// - the program's own popup loop acts on what it peeks and removes by that number, so the
//   rules that turn one mouse message into another act at the peek and swap the queued one;
// - while the popup is tracked, the program's mouse messages are shown to the rules as the
//   main window's, where the popup expects them;
// - while a button pressed in another application is held, that application keeps the mouse;
//   its mouse messages are handed to the main window in screen coordinates;
// - before another application's input is handed to the popup, the program must be alive and
//   answering; a popup left by a killed or frozen program is given up.
FilterVerdict FilterRetrieved(Msg record, const Retrieval& how, SharedHookState& state,
                              HookHost& host) noexcept;

// Whether FilterRetrieved leaves a record retrieved outside the program's process as it is and
// does nothing else: true for nearly every message, so that the platform passes those on after
// a few compares, before it builds a record or a host.
inline bool FilterLeavesAlone(std::uint32_t message, bool removing, std::uint32_t menuReadMessage,
                              const SharedHookState& state) noexcept {
    if (RulesLeaveAlone(message, state) && message != menuReadMessage) [[likely]]
        return true;
    // Only the program's own peeks are acted on.
    return !removing;
}

}  // namespace qm
