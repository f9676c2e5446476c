#pragma once

#include "win32/windows_api.h"

#include <map>
#include <memory>
#include <type_traits>

#include "help/help_window.h"
#include "hook/dll/owners.h"
#include "platform/platform.h"
#include "platform/program_file_cache.h"
#include "win32/companion_process.h"
#include "win32/section_retry.h"
#include "win32/win32_processes.h"

namespace qm::win32 {

// The platform over the real Win32 API (W functions, CP932 at the boundary) and the hook DLL.
class Win32Platform final : public Platform {
public:
    explicit Win32Platform(HINSTANCE instance);

    Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) override;
    void ShowWindow(Hwnd window, int showCommand) override;
    void DestroyWindow(Hwnd window) override;
    bool ClaimSingleInstance() override;
    bool RunsElevated() override;
    void AnnounceEnding() override;

    bool BelongsToThisProgram(Hwnd window) override;
    std::uint32_t GetExStyle(Hwnd window) override;
    Hwnd GetParent(Hwnd window) override;
    std::string GetWindowText(Hwnd window, std::size_t maxBytes) override;
    std::string GetProgramFile(Hwnd window) override { return programFiles_.ProgramFileOf(window); }
    bool HasCp932Caption(Hwnd window) override;

    std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;

    bool CollectMenuStates(Hwnd window, MenuStateTable& table) override;

    std::vector<std::uint16_t> HeldModifierKeys() override;
    bool SendKeys(Hwnd window, std::span<const KeyEvent> events) override;
    bool StartKeyWatch(KeyWatcher& watcher) override;
    void StopKeyWatch() override;
    bool StartForegroundWatch(ForegroundWatcher& watcher) override;
    void StopForegroundWatch() override;
    bool HasMenuBar(Hwnd window) override;

    Hmenu CreatePopupMenu() override;
    void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                    std::string_view text) override;
    void CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) override;
    void EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) override;
    void TrackPopupMenu(Hmenu menu, std::uint32_t flags, Point at, Hwnd owner) override;
    Point GetCursorPos() override;
    void DestroyMenu(Hmenu menu) override;

    std::optional<std::string> GetLogonCommand(std::string_view name) override;
    bool SetLogonCommand(std::string_view name, std::string_view command) override;
    bool RemoveLogonCommand(std::string_view name) override;

    bool AddNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) override;
    void ModifyNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) override;
    void RemoveNotifyIcon(Hwnd owner) override;
    std::uint32_t TaskbarCreatedMessage(Hwnd owner) override;

    EditSelection GetEditSel(Hwnd edit) override;
    void SetEditSel(Hwnd edit, std::int16_t start, std::int16_t end) override;
    void SetWindowText(Hwnd window, std::string_view text) override;
    void EnableWindow(Hwnd window, bool enabled) override;
    void SetFocus(Hwnd window) override;
    void BringToFront(Hwnd window) override;
    std::string GetMenuString(Hwnd window, std::uint16_t id, std::size_t maxBytes) override;

    SharedHookState& HookState() override;
    bool InstallMessageHook(Hwnd main) override;
    void RemoveMessageHook() override;
    void FollowExcludedPrograms() override;

    void SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) override;
    std::vector<Rect> GetWorkAreas() override;

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultText, std::size_t bufferSize,
                                        std::string_view fileName) override;
    bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                   std::string_view value, std::string_view fileName) override;

    int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                   std::uint32_t style) override;
    void MessageBeep(std::uint32_t type) override;
    void SetCursor(SystemCursor cursor) override;

    Hwnd GetDlgItem(Hwnd dialog, int id) override;
    int GetDlgCtrlID(Hwnd control) override;
    std::intptr_t SendTextMessage(Hwnd control, std::uint32_t message, std::uintptr_t wParam,
                                  std::string_view text) override;
    bool FillSortedCombo(Hwnd combo, std::span<const std::string_view> texts) override;
    void FitDroppedWidth(Hwnd combo) override;
    void ShowInsertMark(Hwnd list, int row, bool below) override;
    std::string GetListText(Hwnd list, int index) override;
    std::string GetComboEntryText(Hwnd combo, int index) override;

    WndProcRef SubclassWindow(Hwnd window, SubclassProc& proc) override;
    void RestoreWindowProc(Hwnd window, WndProcRef previous) override;
    std::intptr_t CallWindowProc(WndProcRef proc, Hwnd window, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam) override;

    void SetCapture(Hwnd window) override;
    void ReleaseCapture() override;
    Hwnd GetCapture() override;
    Rect GetWindowRect(Hwnd window) override;
    Point ClientToScreen(Hwnd window, Point client) override;

    Hcursor LoadCursorResource(int id) override;
    void SetLoadedCursor(Hcursor cursor) override;
    void DestroyCursor(Hcursor cursor) override;

    Hicon LoadIcon(int id) override;
    void DestroyIcon(Hicon icon) override;
    void SetWindowIcon(Hwnd window, Hicon icon) override;
    bool IsIconic(Hwnd window) override;
    Hdc BeginPaint(Hwnd window) override;
    void EndPaint(Hwnd window, Hdc dc) override;
    void SetMapMode(Hdc dc, int mode) override;
    void DrawIcon(Hdc dc, int x, int y, Hicon icon) override;
    std::intptr_t DefWindowProc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;

    int DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) override;
    void EndDialog(Hwnd dialog, int result) override;
    bool WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                 std::uintptr_t data) override;
    // The keyboard of the program's own modeless windows other than the main window.
    bool IsDialogMessage(MSG& msg);

private:
    struct WindowDestroyer {
        void operator()(HWND window) const { ::DestroyWindow(window); }
    };
    HWND PopupTracker();

    std::map<HWND, PAINTSTRUCT> paints_;
    HINSTANCE instance_;
    OwnedHandle instanceMutex_;
    HWND markList_ = nullptr;  // the list that shows the insertion mark, and where
    RECT markRect_{};
    OwnedHandle endingEvent_;  // set once the close has begun
    // What follows a made section, at the start or at a later try: the hook on every
    // application, the companion for the 32-bit ones.
    bool HookApplications(HWND main);
    // The section made at a later try: from then on as after a start that made it.
    void OnSectionMadeLater(HWND main);

    CompanionProcess companion_;
    int sectionMade_ = 0;  // what QmCreateShared came to, at the start or at a later try
    SectionRetry sectionRetry_{[this](HWND main) { OnSectionMadeLater(main); }};
    HelpWindow help_;
    Win32Processes processes_;
    ProgramFileCache programFiles_{processes_};
    std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer> popupTracker_;
};

}  // namespace qm::win32
