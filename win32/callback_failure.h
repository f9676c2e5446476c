#pragma once

#include "win32/windows_api.h"

#include "platform/callback_barrier.h"

namespace qm::win32 {

// The window that hears of failures: the main window from when it is made until it is gone,
// whatever the hook's state (its words hold no main window while paused, nor while the shared
// section's name is taken).
void SetFailureWindow(HWND main) noexcept;

// The `told` of BehindBarrier for the program's callbacks: posts kUmCallbackFailed to the main
// window, unless the failing callback was the main window telling the user of one, which
// would only fail again.
void TellMainOfFailure(bool memory, UINT message) noexcept;

// A callback's body behind the barrier, failures told to the main window.
template <class Result, class Body>
Result Guarded(Result fallback, UINT message, Body&& body) noexcept {
    return BehindBarrier(
        fallback, [message](bool memory) { TellMainOfFailure(memory, message); }, body);
}

}  // namespace qm::win32
