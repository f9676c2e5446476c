/*
 * Queues word of a failed callback for the main window, without waiting for it.
 */
#include "platform/win32/callback_failure.h"

#include "hook/dll/hook_dll.h"

namespace qm::win32 {

void TellMainOfFailure(bool memory, UINT message) noexcept {
    if (message == kUmCallbackFailed) return;
    const HWND main = reinterpret_cast<HWND>(QmHookState()->g_hwndMain.load());
    // With a null window, PostMessageW would post to the calling thread's own queue.
    if (main != nullptr) PostMessageW(main, kUmCallbackFailed, memory ? 1 : 0, 0);
}

}  // namespace qm::win32
