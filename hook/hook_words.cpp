#include "hook/hook_words.h"

namespace qm {

void SetMainWindow(SharedHookState& state, Hwnd main) noexcept { state.mainWindow.store(main); }

Hwnd MainWindow(const SharedHookState& state) noexcept { return state.mainWindow.load(); }

void SetCaptureMode(SharedHookState& state, bool on) noexcept {
    state.captureMode.store(on ? 1 : 0);
}

bool CaptureModeIsOn(const SharedHookState& state) noexcept {
    return state.captureMode.load() != 0;
}

// The place before the flag: a hook that sees the popup shown reads where it opened.
void NotePopupShown(SharedHookState& state, Point at) noexcept {
    state.popupJustOpened.store(1);
    state.popupAt.store(PackPoint(at));
    state.popupActive.store(1);
}

void NotePopupEnded(SharedHookState& state) noexcept {
    state.popupActive.store(0);
    state.popupJustOpened.store(0);
    state.popupHeld.store(0);
}

bool IsQueryUnderWay(const SharedHookState& state, Hwnd window, std::uint16_t serial) noexcept {
    return window != kNoWindow && state.queryWindow.load() == window &&
           state.querySerial.load() == serial;
}

Hwnd TakePressedWindow(SharedHookState& state) noexcept {
    return state.pressedWindow.exchange(kNoWindow);
}

void SetEmulationMode(SharedHookState& state, std::int16_t mode) noexcept {
    state.emulationMode.store(mode);
}

void SetExcludedPrograms(SharedHookState& state, std::string_view names) noexcept {
    state.excludedPrograms.Write(names);
}

}  // namespace qm
