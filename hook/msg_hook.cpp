#include "hook/msg_hook.h"

#include "hook/private_messages.h"
#include "store/button_codes.h"

namespace qm {

namespace {

constexpr std::intptr_t kEscapePoint = static_cast<std::intptr_t>(0xFFFFFFFF);

std::uint16_t RightButtonCode(std::int16_t emulation, std::uintptr_t keys) {
    if (emulation == 1 && (keys & kMkShift) != 0) return kMiddleButton;
    if (emulation == 2 && (keys & kMkControl) != 0) return kMiddleButton;
    return kRightButton;
}

void ButtonPressRequest(Msg& record, std::uint16_t code, SharedHookState& state,
                        HookHost& host) noexcept {
    const Hwnd main = state.g_hwndMain.load();
    if (main == kNoWindow) return;
    // One query at a time; a press that finds another under way goes through unchanged.
    Hwnd idle = kNoWindow;
    if (!state.g_hwndQuery.compare_exchange_strong(idle, record.hwnd)) return;
    const std::intptr_t answer = host.SendToMain(main, kUmQueryButton, record.hwnd, code);
    state.g_hwndQuery.store(kNoWindow);
    if (answer == 0) return;
    host.PostToMain(main, kUmShowPopup, 0, PackPoint(record.pt));
    record.message = kWmNull;
}

void RepeatPressAsLeft(const Msg& record, SharedHookState& state, HookHost& host) noexcept {
    host.PostToMain(state.g_hwndMain.load(), kWmLButtonDown, record.wParam, record.lParam);
}

}  // namespace

std::intptr_t MsgHookProc(int code, std::uintptr_t wParam, Msg* record, SharedHookState& state,
                          HookHost& host) noexcept {
    if (code < 0) return host.CallNextHook(code, wParam, record);
    Msg& msg = *record;
    // Read only where a rule needs it: this runs on every message of every application.
    auto popupActive = [&state] { return state.g_bPopupActive.load(std::memory_order_relaxed) != 0; };
    switch (msg.message) {
        case kWmKeyDown:
            if (msg.wParam == kVkEscape && popupActive()) {
                host.PostToMain(state.g_hwndMain.load(), kWmLButtonDown, 0, kEscapePoint);
                msg.message = kWmNull;
            }
            break;
        case kWmCommand:
            if ((msg.lParam & 0xFFFF) == 0 && state.g_bCaptureMode.load() != 0) {
                host.PostToMain(state.g_hwndMain.load(), kUmMenuCaptured, msg.hwnd,
                                msg.wParam & 0xFFFF);
                msg.message = kWmNull;
            }
            break;
        case kWmMouseMove: {
            if (!popupActive() || msg.hwnd != state.g_hwndMain.load() ||
                state.g_bPopupJustOpened.load() == 0) {
                break;
            }
            const Point opened = UnpackPoint(state.g_ptPopup.load());
            const Point at = UnpackPoint(static_cast<std::uint32_t>(msg.lParam));
            if (at.x != opened.x && at.y != opened.y) {
                state.g_bPopupJustOpened.store(0);
                msg.message = kWmLButtonDown;
            }
            break;
        }
        case kWmRButtonDown:
            if (popupActive()) {
                RepeatPressAsLeft(msg, state, host);
            } else {
                ButtonPressRequest(msg, RightButtonCode(state.m_nMButEmulation.load(), msg.wParam),
                                   state, host);
            }
            break;
        case kWmMButtonDown:
            if (popupActive()) {
                RepeatPressAsLeft(msg, state, host);
            } else {
                ButtonPressRequest(msg, kMiddleButton, state, host);
            }
            break;
        case kWmRButtonUp:
        case kWmMButtonUp:
            if (popupActive()) msg.message = kWmLButtonUp;
            state.g_bPopupJustOpened.store(0);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace qm
