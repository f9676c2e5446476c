// Keys typed into another application: SendInput, once its window has the foreground.
#include <array>
#include <vector>

#include "platform/key_chord.h"
#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

HWND ToHwnd(Hwnd window) { return reinterpret_cast<HWND>(window); }

constexpr std::array<std::uint16_t, 8> kModifierKeys = {
    kVkLeftControl, kVkRightControl, kVkLeftMenu, kVkRightMenu,
    kVkLeftShift,   kVkRightShift,   kVkLeftWin,  kVkRightWin,
};

// The keys of the extended set, which a keyboard sends with an E0 prefix: without the flag
// Right Ctrl would arrive as Left Ctrl, and Delete or the arrows as the number pad's.
constexpr ULONGLONG kForegroundWaitMs = 250;

bool IsExtendedKey(std::uint16_t key) {
    switch (key) {
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
        case VK_DIVIDE:
        case VK_SNAPSHOT:
        case VK_CANCEL: return true;
        default: return false;
    }
}

}  // namespace

std::vector<std::uint16_t> Win32Platform::HeldModifierKeys() {
    std::vector<std::uint16_t> held;
    for (const std::uint16_t key : kModifierKeys) {
        if (GetAsyncKeyState(key) & 0x8000) held.push_back(key);
    }
    return held;
}

bool Win32Platform::SendKeys(Hwnd window, std::span<const KeyEvent> events) {
    // Without the foreground the keys would go to whichever window has it, the program's own.
    // Under Wine the switch completes later, on its own time: the keys wait for it, a while.
    const HWND root = GetAncestor(ToHwnd(window), GA_ROOT);
    SetForegroundWindow(root);
    const ULONGLONG start = GetTickCount64();
    while (GetForegroundWindow() != root) {
        if (GetTickCount64() - start > kForegroundWaitMs) return false;
        Sleep(1);
    }
    std::vector<INPUT> inputs(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        KEYBDINPUT& key = inputs[i].ki;
        inputs[i].type = INPUT_KEYBOARD;
        key.wVk = events[i].key;
        key.wScan = static_cast<WORD>(MapVirtualKeyW(events[i].key, MAPVK_VK_TO_VSC));
        key.dwFlags = (events[i].up ? KEYEVENTF_KEYUP : 0) |
                      (IsExtendedKey(events[i].key) ? KEYEVENTF_EXTENDEDKEY : 0);
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != 0;
}

}  // namespace qm::win32
