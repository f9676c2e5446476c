// The keyboard before the applications, through a low-level hook of the program's own thread.
#include "platform/key_chord.h"
#include "platform/win32/callback_failure.h"
#include "platform/win32/low_level_hook.h"
#include "platform/win32/win32_platform.h"

namespace qm::win32 {

namespace {

// The system calls the hook on the thread that installed it.
LowLevelHook<KeyWatcher> g_keyHook;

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
    if (code == HC_ACTION && g_keyHook.watcher() != nullptr) {
        const auto& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const KeyStroke stroke{
            .key = static_cast<std::uint16_t>(event.vkCode),
            .up = (event.flags & LLKHF_UP) != 0,
            .injected = (event.flags & LLKHF_INJECTED) != 0,
            .altGrControl = event.vkCode == VK_LCONTROL && (event.scanCode & kAltGrScanBit) != 0,
        };
        const KeyVerdict verdict = Guarded(KeyVerdict::kPass, WM_NULL, [&] {
            return g_keyHook.watcher()->OnKey(stroke,
                                              reinterpret_cast<Hwnd>(GetForegroundWindow()));
        });
        if (verdict == KeyVerdict::kSwallowMasked) SendMaskKey();
        if (verdict != KeyVerdict::kPass) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool Win32Platform::StartKeyWatch(KeyWatcher& watcher) {
    return g_keyHook.Install(WH_KEYBOARD_LL, KeyboardHook, watcher);
}

void Win32Platform::StopKeyWatch() { g_keyHook.Remove(); }

}  // namespace qm::win32
