/*
 * Decides with which message number a retrieved record goes on and whether the platform must also
 * act on the queue or answer a request. Menu read requests are settled first, then popup input
 * retrieved by other processes, then plain peeks; what is left goes through MsgHookProc. The
 * record is a copy, so a window set on it only steers the rules, and the caller learns of changes
 * through the verdict alone.
 */
#include "hook/retrieval_filter.h"

namespace qm {

namespace {

constexpr std::uint32_t kWmMouseFirst = 0x0200;
constexpr std::uint32_t kWmMouseLast = 0x020E;
constexpr std::uintptr_t kRemoving = 1;

bool IsMouse(std::uint32_t message) { return message >= kWmMouseFirst && message <= kWmMouseLast; }

// The input another application's hook hands to the popup, or acts on for it.
bool IsPopupInput(const Msg& record) {
    return IsMouse(record.message) || (record.message == kWmKeyDown && record.wParam == kVkEscape);
}

FilterVerdict Leave(const Msg& record) { return {FilterAction::kNone, record.message}; }

// A program seen less than 200 ms ago counts as answering without being asked: last seen at 1000,
// it passes at 1150, but at 1250 it is sent WM_NULL and given up to 250 ms.
bool ProgramAnswers(SharedHookState& state, HookHost& host) {
    const Hwnd main = state.g_hwndMain.load();
    if (main == kNoWindow || !host.IsWindowAlive(main)) return false;
    if (host.Now() - state.g_nMainSeen.load(std::memory_order_relaxed) < kProgramQuietMs) {
        return true;
    }
    if (!host.SendToMain(main, kWmNull, 0, 0, kAliveCheckMs)) return false;
    // The low bit keeps the stamp from ever being 0: 1000 is stored as 1001.
    state.g_nMainSeen.store(host.Now() | 1, std::memory_order_relaxed);
    return true;
}

void GiveUpPopup(SharedHookState& state) {
    state.g_bPopupActive.store(0);
    state.g_bPopupJustOpened.store(0);
    state.g_bMainStalled.store(1);
}

FilterVerdict AtPeekDuringOwnPopup(Msg record, SharedHookState& state, HookHost& host) {
    const std::uint32_t peeked = record.message;
    if (peeked != kWmMouseMove && peeked != kWmMButtonUp && peeked != kWmRButtonUp) {
        return Leave(record);
    }
    record.hwnd = state.g_hwndMain.load();
    MsgHookProc(0, kRemoving, &record, state, host);
    // An unchanged number means that no rule turned the message into another, so the queued one
    // can stay.
    if (record.message == peeked) return Leave(record);
    return {FilterAction::kSwapQueued, record.message};
}

}  // namespace

FilterVerdict FilterRetrieved(Msg record, const Retrieval& how, SharedHookState& state,
                              HookHost& host) noexcept {
    // 0 stands for no request number; without the first test a WM_NULL record would match it.
    if (how.menuReadMessage != 0 && record.message == how.menuReadMessage) {
        return how.removing ? FilterVerdict{FilterAction::kAnswerMenuRead, kWmNull} : Leave(record);
    }
    if (how.ownProcess) NoteProgramRetrieved(state, host);
    bool popupActive = state.g_bPopupActive.load(std::memory_order_relaxed) != 0;
    if (popupActive && !how.ownProcess && IsPopupInput(record)) {
        if (!how.removing) return Leave(record);
        if (!ProgramAnswers(state, host)) {
            // After this the record is ordinary input again and falls through to the rules below
            // instead of being swallowed.
            GiveUpPopup(state);
            popupActive = false;
        } else if (IsMouse(record.message)) {
            host.PostToMain(state.g_hwndMain.load(), record.message, record.wParam,
                            PackPoint(record.pt));
            return {FilterAction::kNone, kWmNull};
        }
    }
    if (!how.removing) {
        if (popupActive && how.ownProcess) return AtPeekDuringOwnPopup(record, state, host);
        return Leave(record);
    }
    if (popupActive && how.ownProcess && IsMouse(record.message)) {
        record.hwnd = state.g_hwndMain.load();
    }
    MsgHookProc(0, kRemoving, &record, state, host);
    return {FilterAction::kNone, record.message};
}

}  // namespace qm
