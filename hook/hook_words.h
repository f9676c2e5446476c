#pragma once

// What the program tells the hook in every application through the shared words, and what it
// reads back of them: the one way to them outside the hook's rules.
#include <cstdint>
#include <string_view>

#include "platform/shared_hook_state.h"

namespace qm {

// The window the hook sends and posts to; none while no program stands behind the hook.
void SetMainWindow(SharedHookState& state, Hwnd main) noexcept;
Hwnd MainWindow(const SharedHookState& state) noexcept;

// Capture: the next menu command chosen in an application is the program's.
void SetCaptureMode(SharedHookState& state, bool on) noexcept;
bool CaptureModeIsOn(const SharedHookState& state) noexcept;

// The popup is shown, opened with the pointer at `at`; and it has ended.
void NotePopupShown(SharedHookState& state, Point at) noexcept;
void NotePopupEnded(SharedHookState& state) noexcept;

// Whether the query under way is the one of `window` with `serial`.
bool IsQueryUnderWay(const SharedHookState& state, Hwnd window, std::uint16_t serial) noexcept;

// The window whose press opened the popup, taken once.
Hwnd TakePressedWindow(SharedHookState& state) noexcept;

// Which key with the right button stands in for the middle one (the settings' values).
void SetEmulationMode(SharedHookState& state, std::int16_t mode) noexcept;

// The programs never hooked, "a.exe;b.exe" (cut to what the list holds).
void SetExcludedPrograms(SharedHookState& state, std::string_view names) noexcept;

}  // namespace qm
