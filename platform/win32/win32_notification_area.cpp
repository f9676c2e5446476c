// The notification-area role of the Win32 platform: one icon, identifier 1, whose mouse
// messages come to its owner as kUmNotifyIcon (the shell's first protocol: lParam the message).
#include "platform/win32/win32_platform.h"

#include <shellapi.h>

#include "platform/win32/cp932_text.h"

namespace qm::win32 {

namespace {

constexpr UINT kIconId = 1;

// The shell's DLL, with the DLLs it brings, is loaded when the icon is first asked for (once the
// main window shows), not with the program before its window.
BOOL ShellNotifyIcon(DWORD command, NOTIFYICONDATAW* data) {
    using Procedure = BOOL(WINAPI*)(DWORD, NOTIFYICONDATAW*);
    static const Procedure procedure = [] {
        const HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell == nullptr ? nullptr
                                : reinterpret_cast<Procedure>(reinterpret_cast<void (*)()>(
                                      GetProcAddress(shell, "Shell_NotifyIconW")));
    }();
    return procedure != nullptr && procedure(command, data);
}

NOTIFYICONDATAW IconData(Hwnd owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = reinterpret_cast<HWND>(owner);
    data.uID = kIconId;
    return data;
}

NOTIFYICONDATAW IconData(Hwnd owner, Hicon icon, std::string_view tip) {
    NOTIFYICONDATAW data = IconData(owner);
    data.uFlags = NIF_ICON | NIF_TIP;
    data.hIcon = reinterpret_cast<HICON>(icon);
    lstrcpynW(data.szTip, Cp932ToWide(tip).c_str(), static_cast<int>(std::size(data.szTip)));
    return data;
}

}  // namespace

bool Win32Platform::AddNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) {
    NOTIFYICONDATAW data = IconData(owner, icon, tip);
    data.uFlags |= NIF_MESSAGE;
    data.uCallbackMessage = kUmNotifyIcon;
    return ShellNotifyIcon(NIM_ADD, &data) != FALSE;
}

void Win32Platform::ModifyNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) {
    NOTIFYICONDATAW data = IconData(owner, icon, tip);
    ShellNotifyIcon(NIM_MODIFY, &data);
}

void Win32Platform::RemoveNotifyIcon(Hwnd owner) {
    NOTIFYICONDATAW data = IconData(owner);
    ShellNotifyIcon(NIM_DELETE, &data);
}

}  // namespace qm::win32
