#pragma once

#include "platform/win32/windows_api.h"

namespace qm::win32 {

// A low-level input hook (WH_KEYBOARD_LL, WH_MOUSE_LL) of the program's own thread, no DLL,
// and the watcher its procedure calls: one at a time, installed only while something watches.
template <class Watcher>
class LowLevelHook {
public:
    // False when one is installed already or the system refuses it.
    bool Install(int kind, HOOKPROC procedure, Watcher& watcher) {
        if (hook_ != nullptr) return false;
        hook_ = SetWindowsHookExW(kind, procedure, GetModuleHandleW(nullptr), 0);
        watcher_ = hook_ != nullptr ? &watcher : nullptr;
        return hook_ != nullptr;
    }
    void Remove() {
        if (hook_ == nullptr) return;
        UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
        watcher_ = nullptr;
    }
    Watcher* watcher() const { return watcher_; }

private:
    HHOOK hook_ = nullptr;
    Watcher* watcher_ = nullptr;
};

}  // namespace qm::win32
