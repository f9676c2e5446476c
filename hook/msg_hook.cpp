#include "hook/msg_hook.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "hook/menu_states.h"
#include "hook/private_messages.h"
#include "text/button_codes.h"

namespace qm {

namespace {

constexpr std::intptr_t kEscapePoint = static_cast<std::intptr_t>(0xFFFFFFFF);

std::uint16_t RightButtonCode(std::int16_t emulation, std::uintptr_t keys) {
    if (emulation == 1 && (keys & kMkShift) != 0) return kMiddleButton;
    if (emulation == 2 && (keys & kMkControl) != 0) return kMiddleButton;
    return kRightButton;
}

std::uint16_t NextQuerySerial(std::uint16_t serial) {
    return serial == 0xFFFF ? 1 : static_cast<std::uint16_t>(serial + 1);
}

// One query at a time. A query still marked as under way after its asker can have waited no
// longer, or whose window is gone (its application was killed while it asked), is over.
bool ClaimQuery(Hwnd window, std::uint16_t serial, SharedHookState& state, HookHost& host) {
    Hwnd held = state.queryWindow.load();
    const std::uint32_t now = host.Now();
    if (held != kNoWindow && host.IsWindowAlive(held) &&
        now - state.queryStarted.load() <= kQueryAbandonedMs) {
        return false;
    }
    // The time before the claim, so that a press that finds the claim made takes it as fresh
    // (a loser's time is as fresh as the winner's); the serial only once the claim is won.
    state.queryStarted.store(now);
    if (!state.queryWindow.compare_exchange_strong(held, window)) return false;
    state.querySerial.store(serial);
    return true;
}

void EndQuery(Hwnd window, std::uint16_t serial, SharedHookState& state) {
    // Another press may have taken over a query of ours that it found abandoned.
    if (state.querySerial.load() != serial) return;
    state.queryWindow.compare_exchange_strong(window, kNoWindow);
}

void ButtonPressRequest(Msg& record, std::uint16_t code, SharedHookState& state,
                        HookHost& host) noexcept {
    const Hwnd main = state.mainWindow.load();
    if (main == kNoWindow || !host.IsWindowAlive(main)) return;
    const std::uint16_t serial = NextQuerySerial(state.querySerial.load());
    // A press that finds another query under way goes through unchanged.
    if (!ClaimQuery(record.hwnd, serial, state, host)) return;
    const std::uint32_t wait =
        state.mainStalled.load() != 0 ? kStalledQueryTimeoutMs : kQueryTimeoutMs;
    const std::intptr_t lParam = PackQueryButton(code, serial);
    const std::optional<std::intptr_t> answer =
        host.SendToMain(main, kUmQueryButton, record.hwnd, lParam, wait);
    EndQuery(record.hwnd, serial, state);
    if (!answer) {
        state.mainStalled.store(1);
        return;
    }
    if (*answer == 0) return;
    state.pressedWindow.store(record.hwnd);
    host.LetProgramTakeForeground();
    host.PostToMain(main, kUmShowPopup, 0, 0);
    record.message = kWmNull;
}

void RepeatPressAsLeft(const Msg& record, SharedHookState& state, HookHost& host) noexcept {
    host.PostToMain(state.mainWindow.load(), kWmLButtonDown, record.wParam, record.lParam);
}

// What the program says it stands behind: nothing once it is gone; none while it does not
// answer.
std::optional<std::intptr_t> FlagsHeld(SharedHookState& state, HookHost& host) {
    const Hwnd main = state.mainWindow.load();
    if (main == kNoWindow || !host.IsWindowAlive(main)) return 0;
    return host.SendToMain(main, kUmFlagsHeld, 0, 0, kAliveCheckMs);
}

// A flag that the program does not stand behind (a killed program's, a stranger's) would
// otherwise leave every application's menu commands swallowed for good. Asked at each
// command: commands are few. A program that does not answer keeps its flag, but not this
// command.
bool CaptureIsOn(SharedHookState& state, HookHost& host) {
    if (state.captureMode.load() == 0) return false;
    const std::optional<std::intptr_t> held = FlagsHeld(state, host);
    if (held && (*held & kCaptureHeld) != 0) return true;
    if (held) state.captureMode.store(0);
    return false;
}

// Kept out of line so that the check in front of it stays a leaf with no frame of its own.
[[gnu::noinline]] std::intptr_t ApplyRules(int code, std::uintptr_t wParam, Msg* record,
                                           SharedHookState& state, HookHost& host) noexcept {
    if (code < 0) return host.CallNextHook(code, wParam, record);
    Msg& msg = *record;
    // Read only where a rule needs it.
    auto popupActive = [&state, &host] { return PopupHeld(state, host); };
    switch (msg.message) {
        case kWmKeyDown:
            if (msg.wParam == kVkEscape && popupActive()) {
                host.PostToMain(state.mainWindow.load(), kWmLButtonDown, 0, kEscapePoint);
                msg.message = kWmNull;
            }
            break;
        case kWmCommand:
            if ((msg.lParam & 0xFFFF) == 0 && CaptureIsOn(state, host)) {
                // The registration dialog comes to the front over this application.
                host.LetProgramTakeForeground();
                host.PostToMain(state.mainWindow.load(), kUmMenuCaptured, msg.hwnd,
                                PackMenuCaptured(msg.wParam));
                msg.message = kWmNull;
            }
            break;
        // The window's own menu posts its choice so; the system's own uses of the message
        // (the keyboard's way into the menu bar, the task list) are no choice to catch.
        case kWmSysCommand:
            if (IsWindowMenuChoice(msg.wParam) && CaptureIsOn(state, host)) {
                host.PostToMain(state.mainWindow.load(), kUmMenuCaptured, msg.hwnd,
                                PackMenuCaptured(WindowMenuCommand(msg.wParam)));
                msg.message = kWmNull;
            }
            break;
        case kWmMouseMove: {
            if (!popupActive() || msg.hwnd != state.mainWindow.load() ||
                state.popupJustOpened.load() == 0) {
                break;
            }
            const Point opened = UnpackPoint(state.popupAt.load());
            const Point at = UnpackPoint(static_cast<std::uint32_t>(msg.lParam));
            if (at.x != opened.x && at.y != opened.y) {
                state.popupJustOpened.store(0);
                msg.message = kWmLButtonDown;
            }
            break;
        }
        case kWmRButtonDown:
            if (popupActive()) {
                RepeatPressAsLeft(msg, state, host);
            } else {
                ButtonPressRequest(msg, RightButtonCode(state.emulationMode.load(), msg.wParam),
                                   state, host);
                state.rightPressTaken.store(msg.message == kWmNull ? 1 : 0);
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
        case kWmMButtonUp: {
            // The release of a right press that opened the popup, reaching the application
            // before the popup is tracked (a quick click nearly always does), would make it
            // open its own context menu over the popup.
            const bool ownPressTaken =
                msg.message == kWmRButtonUp && state.rightPressTaken.exchange(0) != 0;
            if (popupActive()) {
                msg.message = kWmLButtonUp;
            } else if (ownPressTaken) {
                msg.message = kWmNull;
            }
            state.popupJustOpened.store(0);
            break;
        }
        default: break;
    }
    return 0;
}

}  // namespace

// This runs on every message of every application: the messages no rule acts on leave after a
// few compares, without a frame, and only the rest reach the rules by a tail call.
std::intptr_t MsgHookProc(int code, std::uintptr_t wParam, Msg* record, SharedHookState& state,
                          HookHost& host) noexcept {
    if (code >= 0 && RulesLeaveAlone(record->message, state)) [[likely]]
        return 0;
    return ApplyRules(code, wParam, record, state, host);
}

bool PopupHeld(SharedHookState& state, HookHost& host) noexcept {
    if (state.popupActive.load(std::memory_order_relaxed) == 0) return false;
    const std::uint32_t said = state.popupHeld.load(std::memory_order_relaxed);
    if (said != 0 && host.Now() - said < kProgramQuietMs) return true;
    const std::optional<std::intptr_t> held = FlagsHeld(state, host);
    if (held && (*held & kPopupHeld) != 0) {
        // Never 0, which is "never"; nor ahead of the clock, which would read as long ago.
        state.popupHeld.store(std::max<std::uint32_t>(host.Now(), 1), std::memory_order_relaxed);
        return true;
    }
    state.popupActive.store(0);
    state.popupJustOpened.store(0);
    if (!held) state.mainStalled.store(1);
    return false;
}

void NoteProgramRetrieved(SharedHookState& state, HookHost&) noexcept {
    if (state.mainStalled.load(std::memory_order_relaxed) != 0) state.mainStalled.store(0);
}

// A fresh state in place of whatever a killed program left: value-initialised, every word (and
// the padding between) is zero, as at the first start, but the list's serial, which goes on
// from the last run's.
void ResetHookState(SharedHookState& state) noexcept {
    static_assert(std::is_trivially_destructible_v<SharedHookState>);
    const std::uint32_t lastList = state.excludedPrograms.Serial();
    std::construct_at(&state);
    state.excludedPrograms.StartAfter(lastList);
}

}  // namespace qm
