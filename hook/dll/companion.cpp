// QUIKMN32.EXE: hooks the 32-bit applications for the program, which starts it with an
// inheritable handle of the program's own process on the command line. It ends when told to,
// and by itself when the program ends, however it ends.
//
// It hooks each thread of a 32-bit process that has a top-level window, looking again every
// quarter second, rather than every process at once: under Wine a global hook whose DLL does
// not load in a process (a 32-bit DLL in a 64-bit process) ends the hook chain there, so a
// global 32-bit hook would cut the 64-bit applications off from the program's own hook.
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <map>

#include "hook/dll/hook_dll.h"

namespace {

constexpr DWORD kScanIntervalMs = 250;

struct Hooked {
    HHOOK hook;  // nullptr for a thread of a 64-bit process, which the program hooks
    bool seen;
};

class ThreadHooks {
public:
    ThreadHooks(const ThreadHooks&) = delete;
    ThreadHooks& operator=(const ThreadHooks&) = delete;
    ThreadHooks() = default;
    ~ThreadHooks() {
        for (auto& [thread, hooked] : threads_) Unhook(hooked);
    }

    // Hooks the threads that have come since the last scan; forgets those that have gone (their
    // identifiers can come back for new threads).
    void Scan() {
        for (auto& [thread, hooked] : threads_) hooked.seen = false;
        EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            Unhook(it->second);
            it = threads_.erase(it);
        }
    }

private:
    static BOOL CALLBACK Visit(HWND window, LPARAM self) {
        DWORD process = 0;
        const DWORD thread = GetWindowThreadProcessId(window, &process);
        if (thread != 0 && process != GetCurrentProcessId()) {
            reinterpret_cast<ThreadHooks*>(self)->Note(thread, process);
        }
        return TRUE;
    }

    static bool IsNarrow(DWORD process) {
        HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
        if (handle == nullptr) return false;
        BOOL wow64 = FALSE;
        const bool narrow = IsWow64Process(handle, &wow64) && wow64;
        CloseHandle(handle);
        return narrow;
    }

    static void Unhook(const Hooked& hooked) {
        if (hooked.hook != nullptr) UnhookWindowsHookEx(hooked.hook);
    }

    void Note(DWORD thread, DWORD process) {
        const auto found = threads_.find(thread);
        if (found != threads_.end()) {
            found->second.seen = true;
            return;
        }
        threads_[thread] = {IsNarrow(process) ? QmHookThread(thread) : nullptr, true};
    }

    std::map<DWORD, Hooked> threads_;
};

// False once told to quit.
bool PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    const auto program = reinterpret_cast<HANDLE>(
        static_cast<std::uintptr_t>(std::wcstoull(commandLine, nullptr, 16)));
    if (program == nullptr) return 1;
    ThreadHooks hooks;
    // Messages keep flowing: Windows runs a hook in the installing thread when it cannot run it
    // in the hooked one.
    for (;;) {
        hooks.Scan();
        const DWORD woke =
            MsgWaitForMultipleObjects(1, &program, FALSE, kScanIntervalMs, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;  // the program has ended
        if (woke == WAIT_OBJECT_0 + 1 && !PumpMessages()) break;
    }
    return 0;
}
