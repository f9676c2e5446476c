// The notification-area role of the Win32 platform: one icon, identifier 1, whose mouse
// messages come to its owner as kUmNotifyIcon (the shell's first protocol: lParam the message).
#include "win32/win32_platform.h"

#include <shellapi.h>

#include "win32/cp932_text.h"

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
    // The shell tells of a task bar made anew also where the icon is still there (a change of
    // the screen's scale): then it is brought up to date instead.
    return ShellNotifyIcon(NIM_ADD, &data) != FALSE || ShellNotifyIcon(NIM_MODIFY, &data) != FALSE;
}

std::uint32_t Win32Platform::TaskbarCreatedMessage(Hwnd owner) {
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    // Elevated, the program would not hear of it from the shell, which runs unelevated.
    if (message != 0) {
        ChangeWindowMessageFilterEx(reinterpret_cast<HWND>(owner), message, MSGFLT_ALLOW, nullptr);
    }
    return message;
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
