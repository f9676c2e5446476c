#include "win32/callback_failure.h"

#include <atomic>

namespace qm::win32 {

namespace {

// Callbacks of the system's threads (the companion's watcher) tell it too.
std::atomic<HWND> g_failureWindow{nullptr};

}  // namespace

void SetFailureWindow(HWND main) noexcept { g_failureWindow.store(main); }

void TellMainOfFailure(bool memory, UINT message) noexcept {
    if (message == kUmCallbackFailed) return;
    if (const HWND main = g_failureWindow.load()) {
        PostMessageW(main, kUmCallbackFailed, memory ? 1 : 0, 0);
    }
}

}  // namespace qm::win32
