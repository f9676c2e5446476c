// The mouse before the applications, through a low-level hook of the program's own thread; it
// only looks, every event goes on.
#include "platform/win32/callback_failure.h"
#include "platform/win32/low_level_hook.h"
#include "platform/win32/win32_platform.h"

namespace qm::win32 {

namespace {

LowLevelHook<PointerWatcher> g_mouseHook;

bool IsPress(WPARAM message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && g_mouseHook.watcher() != nullptr && IsPress(wParam)) {
        const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        if ((event.flags & LLMHF_INJECTED) == 0) {
            const HWND under = GetAncestor(WindowFromPoint(event.pt), GA_ROOT);
            Guarded(0, WM_NULL, [&] {
                g_mouseHook.watcher()->OnPress(reinterpret_cast<Hwnd>(under));
                return 0;
            });
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool Win32Platform::StartPointerWatch(PointerWatcher& watcher) {
    return g_mouseHook.Install(WH_MOUSE_LL, MouseHook, watcher);
}

void Win32Platform::StopPointerWatch() { g_mouseHook.Remove(); }

}  // namespace qm::win32
