#pragma once

#include "platform/win32/windows_api.h"

#include "platform/help/help_window.h"
#include "platform/platform.h"

namespace qm::win32 {

// The platform over the real Win32 API (W functions, CP932 at the boundary) and the hook DLL.
class Win32Platform final : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance);
    ~Win32Platform() override;

    // The window procedure goes on calling `handler` for later messages, so the handler must
    // outlive the window.
    Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) override;
    void ShowWindow(Hwnd window, int showCommand) override;
    void DestroyWindow(Hwnd window) override;
    bool ClaimSingleInstance() override;

    bool BelongsToThisProgram(Hwnd window) override;
    std::uint32_t GetExStyle(Hwnd window) override;
    Hwnd GetParent(Hwnd window) override;
    std::string GetWindowText(Hwnd window, std::size_t maxBytes) override;

    std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;

    Hmenu GetMenu(Hwnd window) override;
    void CollectMenuStates(Hwnd window, MenuStateTable& table) override;

    Hmenu CreatePopupMenu() override;
    void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                    std::string_view text) override;
    void CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) override;
    void EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) override;
    void TrackPopupMenu(Hmenu menu, std::uint32_t flags, Point at, Hwnd owner) override;
    void DestroyMenu(Hmenu menu) override;

    SharedHookState& HookState() override;
    bool InstallMessageHook() override;
    void RemoveMessageHook() override;

    int DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) override;
    void EndDialog(Hwnd dialog, int result) override;
    std::intptr_t SendDlgItemMessage(Hwnd dialog, int id, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam) override;
    std::intptr_t SendDlgItemText(Hwnd dialog, int id, std::uint32_t message,
                                  std::uintptr_t wParam, std::string_view text) override;
    bool WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                 std::uintptr_t data) override;
    // The keyboard of the program's own modeless windows other than the main window.
    bool IsDialogMessage(MSG& msg);

    int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                   std::uint32_t style) override;
    void MessageBeep(std::uint32_t type) override;
    void SetCursor(SystemCursor cursor) override;

private:
    HINSTANCE instance_;
    HANDLE instanceMutex_ = nullptr;
    HelpWindow help_;
};

}  // namespace qm::win32
