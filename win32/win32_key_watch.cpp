// The keyboard before the applications, through a low-level hook (no DLL) on a thread of its
// own: the system holds every key event of the desktop until the hook's thread has answered,
// and the window thread, busy with a dialog, answered late (under Wine a 32-bit notepad's
// keys came late enough to lose clicks after them).
#include <atomic>

#include "platform/key_chord.h"
#include "win32/callback_failure.h"
#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

std::atomic<KeyWatcher*> g_watcher{nullptr};
HANDLE g_thread = nullptr;
DWORD g_threadId = 0;
// How long a start waits for the thread's hook, and a stop for the thread's end.
constexpr DWORD kThreadWaitMs = 2000;

// Unassigned by the system: what an application sees between Alt's press and release instead
// of the swallowed key, so that Alt alone does not open its menu bar, nor the Windows key Start.
constexpr WORD kMaskKey = 0xE8;
// The Left Ctrl a layout's AltGr sends: its scan code carries this bit.
constexpr DWORD kAltGrScanBit = 0x200;

void SendMaskKey() {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = kMaskKey;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    KeyWatcher* watcher = g_watcher.load();
    if (code == HC_ACTION && watcher != nullptr) {
        const auto& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const KeyStroke stroke{
            .key = static_cast<std::uint16_t>(event.vkCode),
            .up = (event.flags & LLKHF_UP) != 0,
            .injected = (event.flags & LLKHF_INJECTED) != 0,
            .altGrControl = event.vkCode == VK_LCONTROL && (event.scanCode & kAltGrScanBit) != 0,
        };
        const KeyVerdict verdict = Guarded(KeyVerdict::kPass, WM_NULL, [&] {
            return watcher->OnKey(stroke, reinterpret_cast<Hwnd>(GetForegroundWindow()));
        });
        if (verdict == KeyVerdict::kSwallowMasked) SendMaskKey();
        if (verdict != KeyVerdict::kPass) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// What the hook's thread tells of its hook: `answered` set once `installed` says.
struct ThreadStart {
    HANDLE answered = nullptr;
    std::atomic<bool> installed{false};
};
ThreadStart g_start;

// Installs the hook, then retrieves messages (the system calls the hook in there) until it is
// told to quit.
DWORD WINAPI HookThread(void*) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue the quit comes to
    const HHOOK hook =
        SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, GetModuleHandleW(nullptr), 0);
    g_start.installed = hook != nullptr;
    SetEvent(g_start.answered);
    if (hook == nullptr) return 1;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    }
    UnhookWindowsHookEx(hook);
    return 0;
}

}  // namespace

bool Win32Platform::StartKeyWatch(KeyWatcher& watcher) {
    if (g_thread != nullptr || g_start.answered != nullptr) return false;
    g_start.answered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (g_start.answered == nullptr) return false;
    g_start.installed = false;
    g_watcher = &watcher;
    g_thread = CreateThread(nullptr, 0, HookThread, nullptr, 0, &g_threadId);
    const bool answered = g_thread != nullptr &&
                          WaitForSingleObject(g_start.answered, kThreadWaitMs) == WAIT_OBJECT_0;
    if (answered && g_start.installed) return true;
    StopKeyWatch();
    return false;
}

void Win32Platform::StopKeyWatch() {
    if (g_thread != nullptr) {
        PostThreadMessageW(g_threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(g_thread, kThreadWaitMs);
        CloseHandle(g_thread);
        g_thread = nullptr;
        g_threadId = 0;
    }
    if (g_start.answered != nullptr) {
        CloseHandle(g_start.answered);
        g_start.answered = nullptr;
    }
    g_watcher = nullptr;
}

}  // namespace qm::win32
