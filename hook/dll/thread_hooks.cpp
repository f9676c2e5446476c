#include "hook/dll/thread_hooks.h"

#include "hook/dll/hook_dll.h"

namespace qm::dll {

namespace {

// Whether a process runs as a 32-bit one on a 64-bit system; false if it cannot be told.
bool IsNarrow(HANDLE process) {
    BOOL wow64 = FALSE;
    return IsWow64Process(process, &wow64) && wow64;
}

bool SameWidthAsThisOne(DWORD process) {
    static const bool thisNarrow = IsNarrow(GetCurrentProcess());
    if (process == GetCurrentProcessId()) return true;
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) return false;
    const bool same = IsNarrow(handle) == thisNarrow;
    CloseHandle(handle);
    return same;
}

}  // namespace

void ThreadHooks::Scan() {
    for (auto& [thread, hooked] : threads_) hooked.seen = false;
    EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
    for (auto it = threads_.begin(); it != threads_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.hook != nullptr) UnhookWindowsHookEx(it->second.hook);
        it = threads_.erase(it);
    }
}

void ThreadHooks::RemoveAll() {
    for (auto& [thread, hooked] : threads_) {
        if (hooked.hook != nullptr) UnhookWindowsHookEx(hooked.hook);
    }
    threads_.clear();
}

BOOL CALLBACK ThreadHooks::Visit(HWND window, LPARAM self) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (thread != 0) reinterpret_cast<ThreadHooks*>(self)->Note(thread, process);
    return TRUE;
}

void ThreadHooks::Note(DWORD thread, DWORD process) {
    const auto found = threads_.find(thread);
    if (found != threads_.end()) {
        found->second.seen = true;
        return;
    }
    threads_[thread] = {SameWidthAsThisOne(process) ? QmHookThread(thread) : nullptr, true};
}

}  // namespace qm::dll
