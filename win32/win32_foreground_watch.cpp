// The foreground's changes, told out of context (no DLL): the system calls back on the thread
// that set the hook, as it retrieves messages.
#include "win32/callback_failure.h"
#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

ForegroundWatcher* g_watcher = nullptr;
HWINEVENTHOOK g_foregroundHook = nullptr;

void CALLBACK ForegroundChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                DWORD) {
    if (g_watcher == nullptr || window == nullptr || object != OBJID_WINDOW ||
        child != CHILDID_SELF) {
        return;
    }
    Guarded(0, WM_NULL, [window] {
        g_watcher->OnForeground(reinterpret_cast<Hwnd>(GetAncestor(window, GA_ROOT)));
        return 0;
    });
}

}  // namespace

bool Win32Platform::StartForegroundWatch(ForegroundWatcher& watcher) {
    if (g_foregroundHook != nullptr) return false;
    g_foregroundHook =
        SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                        ForegroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    g_watcher = g_foregroundHook != nullptr ? &watcher : nullptr;
    return g_foregroundHook != nullptr;
}

void Win32Platform::StopForegroundWatch() {
    if (g_foregroundHook == nullptr) return;
    UnhookWinEvent(g_foregroundHook);
    g_foregroundHook = nullptr;
    g_watcher = nullptr;
}

}  // namespace qm::win32
