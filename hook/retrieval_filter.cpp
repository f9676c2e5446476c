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

FilterVerdict AtPeekDuringOwnPopup(Msg record, SharedHookState& state, HookHost& host) {
    const std::uint32_t peeked = record.message;
    if (peeked != kWmMouseMove && peeked != kWmMButtonUp && peeked != kWmRButtonUp) {
        return Leave(record);
    }
    record.hwnd = state.mainWindow.load();
    MsgHookProc(0, kRemoving, &record, state, host);
    if (record.message == peeked) return Leave(record);
    return {FilterAction::kSwapQueued, record.message};
}

}  // namespace

FilterVerdict FilterRetrieved(Msg record, const Retrieval& how, SharedHookState& state,
                              HookHost& host) noexcept {
    if (how.menuReadMessage != 0 && record.message == how.menuReadMessage) {
        return how.removing ? FilterVerdict{FilterAction::kAnswerMenuRead, kWmNull} : Leave(record);
    }
    if (how.ownProcess) NoteProgramRetrieved(state, host);
    // Set, the flag is asked about (PopupHeld) only where it would change what happens.
    const bool flagged = state.popupActive.load(std::memory_order_relaxed) != 0;
    if (flagged && !how.ownProcess && IsPopupInput(record)) {
        if (!how.removing) return Leave(record);
        if (PopupHeld(state, host) && IsMouse(record.message)) {
            host.PostToMain(state.mainWindow.load(), record.message, record.wParam,
                            PackPoint(record.pt));
            return {FilterAction::kNone, kWmNull};
        }
    }
    if (!how.removing) {
        if (flagged && how.ownProcess && PopupHeld(state, host)) {
            return AtPeekDuringOwnPopup(record, state, host);
        }
        return Leave(record);
    }
    if (flagged && how.ownProcess && IsMouse(record.message) && PopupHeld(state, host)) {
        record.hwnd = state.mainWindow.load();
    }
    MsgHookProc(0, kRemoving, &record, state, host);
    return {FilterAction::kNone, record.message};
}

}  // namespace qm
