#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "help/help_window.h"
#include "hook/msg_hook.h"
#include "platform/menu_access.h"
#include "platform/platform.h"
#include "platform/program_file_cache.h"
#include "platform/shared_hook_state.h"
#include "sim/sim_controls.h"
#include "sim/sim_system.h"

namespace qm::sim {

// Menus read straight from the simulation, which keeps every task's menus in one place.
class SimMenuAccess final : public MenuAccess {
public:
    explicit SimMenuAccess(SimSystem& system) : system_(system) {}
    Hmenu GetMenu(Hwnd window) override { return system_.GetMenu(window); }
    Hmenu GetSubMenu(Hmenu menu, int position) override {
        return system_.GetSubMenu(menu, position);
    }
    int GetMenuItemCount(Hmenu menu) override { return system_.GetMenuItemCount(menu); }
    std::uint16_t GetMenuItemID(Hmenu menu, int position) override {
        return system_.GetMenuItemID(menu, position);
    }
    std::uint32_t GetMenuState(Hmenu menu, std::uint16_t id, std::uint32_t) override {
        return system_.GetMenuState(menu, id);
    }
    Hmenu GetSystemMenu(Hwnd window) override { return system_.GetSystemMenu(window); }
    std::uint32_t GetWindowStyle(Hwnd window) override { return system_.GetStyle(window); }

private:
    SimSystem& system_;
};

// A modal dialog the program ran, and how it ended.
struct ShownDialog {
    std::string name;
    Hwnd window = kNoWindow;
    Hwnd owner = kNoWindow;
    int result = -1;
    bool abandoned = false;  // the scripted user ran out of input while it was open
};

struct HelpRequest {
    Hwnd owner;
    std::string file;
    std::uint32_t command;
};

// The platform as the program's task sees it in the simulation.
class SimPlatform final : public Platform, private HookHost, private ProcessAccess {
public:
    SimPlatform(SimSystem& system, TaskId task);
    ~SimPlatform() override;

    SimSystem& System() { return system_; }
    TaskId Task() const { return task_; }

    Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) override;
    void ShowWindow(Hwnd window, int showCommand) override;
    void DestroyWindow(Hwnd window) override;
    bool ClaimSingleInstance() override;
    bool RunsElevated() override { return system_.IsElevated(task_); }
    void AnnounceEnding() override;
    const std::vector<Hwnd>& ShownWindows() const { return shown_; }
    // The show command a window was last shown with; -1 before it was shown.
    int ShowCommandOf(Hwnd window) const;

    void SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) override;
    std::vector<Rect> GetWorkAreas() override { return workAreas_; }

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultText, std::size_t bufferSize,
                                        std::string_view fileName) override;
    bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                   std::string_view value, std::string_view fileName) override;

    bool BelongsToThisProgram(Hwnd window) override { return system_.TaskOf(window) == task_; }
    std::uint32_t GetExStyle(Hwnd window) override { return system_.GetExStyle(window); }
    Hwnd GetParent(Hwnd window) override { return system_.GetParent(window); }
    std::string GetWindowText(Hwnd window, std::size_t maxBytes) override;
    std::string GetProgramFile(Hwnd window) override { return programFiles_.ProgramFileOf(window); }
    bool HasCp932Caption(Hwnd window) override { return !system_.CaptionBeyondCp932(window); }

    std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        return system_.SendMessage(window, message, wParam, lParam);
    }
    bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        return system_.PostMessage(window, message, wParam, lParam);
    }

    bool CollectMenuStates(Hwnd window, MenuStateTable& table) override;

    // The user's modifier keys: what the test holds, changed by what the program sends.
    void HoldKeys(std::vector<std::uint16_t> keys) { heldKeys_ = std::move(keys); }
    std::vector<std::uint16_t> HeldModifierKeys() override { return heldKeys_; }
    // Each event is posted to `window` as WM_KEYDOWN or WM_KEYUP (the foreground, which the
    // simulation does not keep, is Win32's to show).
    bool SendKeys(Hwnd window, std::span<const KeyEvent> events) override;
    struct SentKeys {
        Hwnd window;
        std::vector<KeyEvent> events;
    };
    const std::vector<SentKeys>& Sent() const { return sentKeys_; }
    bool HasMenuBar(Hwnd topLevel) override { return system_.GetMenu(topLevel) != 0; }
    bool StartForegroundWatch(ForegroundWatcher& watcher) override {
        if (foregroundWatcher_ != nullptr) return false;
        foregroundWatcher_ = &watcher;
        return true;
    }
    void StopForegroundWatch() override { foregroundWatcher_ = nullptr; }
    // A test's window come to the foreground, as the watch is told of it.
    void BringForeground(Hwnd topLevel) {
        if (foregroundWatcher_ != nullptr) foregroundWatcher_->OnForeground(topLevel);
        system_.RunUntilIdle();
    }
    bool ForegroundWatched() const { return foregroundWatcher_ != nullptr; }
    bool StartKeyWatch(KeyWatcher& watcher) override;
    void StopKeyWatch() override { keyWatcher_ = nullptr; }
    bool KeysWatched() const { return keyWatcher_ != nullptr; }
    // A key event from the keyboard while `foreground` has it: the watch's, then the window's
    // (posted as WM_KEYDOWN or WM_KEYUP) unless the watch swallowed it. What it answered.
    KeyVerdict Type(const KeyStroke& stroke, Hwnd foreground);
    // The watch's refusal, for the next start.
    void RefuseKeyWatch() { keyWatchRefused_ = true; }
    // The window never takes the foreground: SendKeys sends nothing and says so.
    void KeepForegroundAway() { foregroundKeptAway_ = true; }
    // The foreground lock, as Windows has it for a program in the background: BringToFront
    // brings nothing to the front (FrontWindows leaves it out) unless the application the user
    // is in let the program take it (the hook's LetProgramTakeForeground) since the last time.
    void LockForeground() { foregroundLocked_ = true; }

    Hmenu CreatePopupMenu() override;
    void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                    std::string_view text) override {
        system_.AppendMenu(menu, flags, id, std::string(text));
    }
    void CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) override {
        system_.SetMenuState(menu, flags, position, kMfChecked | kMftRadioCheck, flags);
    }
    void EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) override {
        system_.SetMenuState(menu, flags, position, kMfGrayed | kMfDisabled, flags);
    }
    void TrackPopupMenu(Hmenu menu, std::uint32_t, Point at, Hwnd owner) override {
        system_.TrackPopupMenu(menu, at, owner);
    }
    Point GetCursorPos() override { return system_.CursorPos(task_); }

    std::optional<std::string> GetLogonCommand(std::string_view name) override;
    bool SetLogonCommand(std::string_view name, std::string_view command) override;
    bool RemoveLogonCommand(std::string_view name) override;

    bool AddNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) override;
    void ModifyNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) override;
    void RemoveNotifyIcon(Hwnd owner) override;
    std::uint32_t TaskbarCreatedMessage(Hwnd owner) override;
    // The icon in the notification area, while there is one.
    struct ShownNotifyIcon {
        Hwnd owner;
        Hicon icon;
        std::string tip;
        int taskbar;  // the task bar it was added to
    };
    std::optional<ShownNotifyIcon> NotifyIcon() const;
    // A mouse action on the icon, as the shell tells the owner: posted, nothing runs yet.
    void ClickNotifyIcon(std::uint32_t mouseMessage);
    void DestroyMenu(Hmenu menu) override { system_.DestroyMenu(menu); }

    EditSelection GetEditSel(Hwnd edit) override;
    void SetEditSel(Hwnd edit, std::int16_t start, std::int16_t end) override;
    void SetWindowText(Hwnd window, std::string_view text) override;
    void EnableWindow(Hwnd window, bool enabled) override { system_.EnableWindow(window, enabled); }
    void SetFocus(Hwnd window) override { system_.SetFocus(window); }
    void BringToFront(Hwnd window) override;
    // The windows brought to the front, in order.
    const std::vector<Hwnd>& FrontWindows() const { return frontWindows_; }
    std::string GetMenuString(Hwnd window, std::uint16_t id, std::size_t maxBytes) override;
    std::string GetComboEntryText(Hwnd combo, int index) override;

    SharedHookState& HookState() override { return state_; }
    // The tasks whose retrievals the hook has run in.
    const std::set<TaskId>& HookedTasks() const { return hookedTasks_; }
    void FollowExcludedPrograms() override;
    bool InstallMessageHook(Hwnd main) override;
    void RemoveMessageHook() override;

    int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                   std::uint32_t style) override;
    void MessageBeep(std::uint32_t type) override { system_.MessageBeep(type); }
    void SetCursor(SystemCursor cursor) override { system_.SetCursor(cursor); }

    Hwnd GetDlgItem(Hwnd dialog, int id) override { return system_.FindChild(dialog, id); }
    int GetDlgCtrlID(Hwnd control) override { return system_.GetControlId(control); }
    std::intptr_t SendTextMessage(Hwnd control, std::uint32_t message, std::uintptr_t wParam,
                                  std::string_view text) override;
    bool FillSortedCombo(Hwnd combo, std::span<const std::string_view> texts) override;
    // Texts are as wide as kTextByteWidth pixels a byte, with a margin for the scroll bar.
    static constexpr int kTextByteWidth = 6;
    static constexpr int kDroppedMargin = 24;
    void FitDroppedWidth(Hwnd combo) override;
    void ShowInsertMark(Hwnd list, int row, bool below) override;
    struct InsertMark {
        int row;
        bool below;
        bool operator==(const InsertMark&) const = default;
    };
    // The mark a list shows while a row is dragged, if any.
    std::optional<InsertMark> InsertMarkOf(Hwnd list) const;
    std::string GetListText(Hwnd list, int index) override;
    // The controls of the program's dialogs, for tests to look into.
    SimDialogControls& Controls() { return controls_; }

    WndProcRef SubclassWindow(Hwnd window, SubclassProc& proc) override;
    void RestoreWindowProc(Hwnd window, WndProcRef previous) override;
    std::intptr_t CallWindowProc(WndProcRef proc, Hwnd window, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam) override;

    void SetCapture(Hwnd window) override { system_.SetCapture(window); }
    void ReleaseCapture() override { system_.ReleaseCapture(); }
    Hwnd GetCapture() override { return system_.GetCapture(); }
    Rect GetWindowRect(Hwnd window) override { return system_.GetWindowRect(window); }
    Point ClientToScreen(Hwnd window, Point client) override {
        return system_.ClientToScreen(window, client);
    }

    Hcursor LoadCursorResource(int id) override;
    void SetLoadedCursor(Hcursor cursor) override { system_.SetLoadedCursor(cursor); }
    void DestroyCursor(Hcursor cursor) override { system_.DestroyCursor(cursor); }

    // Icons are numbered like loaded cursors: the resource identifier in the high word.
    Hicon LoadIcon(int id) override;
    void DestroyIcon(Hicon icon) override { icons_.erase(icon); }
    std::size_t LoadedIconCount() const { return icons_.size(); }
    // The resource a loaded icon came from.
    static int LoadedIconId(Hicon icon) { return static_cast<int>(icon >> 16); }
    void SetWindowIcon(Hwnd window, Hicon icon) override { windowIcons_[window] = icon; }
    Hicon WindowIcon(Hwnd window) const;
    bool IsIconic(Hwnd window) override { return iconic_.count(window) != 0; }
    // Painting is recorded as lines such as "begin", "mapmode 1", "icon 0 0 2", "end".
    Hdc BeginPaint(Hwnd window) override;
    void EndPaint(Hwnd window, Hdc dc) override;
    void SetMapMode(Hdc dc, int mode) override;
    void DrawIcon(Hdc dc, int x, int y, Hicon icon) override;
    std::intptr_t DefWindowProc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
    const std::vector<std::string>& PaintLog() const { return paintLog_; }

    int DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) override;
    void EndDialog(Hwnd dialog, int result) override;
    const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
    // The innermost modal dialog running now, 0 when none.
    Hwnd ActiveDialog() const { return modal_.empty() ? kNoWindow : modal_.back().window; }

    bool WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                 std::uintptr_t data) override;
    const std::vector<HelpRequest>& HelpRequests() const { return helpRequests_; }
    HelpWindow& Help() { return help_; }

    // Test switches: the next popup menu cannot be created; the next caption read runs out of
    // memory.
    void FailNextPopupCreation() { failNextPopup_ = true; }
    // The next menu read gets no answer in time, as from an application too slow for it.
    void LeaveNextMenuReadUnanswered() { leaveMenuReadUnanswered_ = true; }
    void FailNextCaptionRead() { failNextCaption_ = true; }
    // The next dialog cannot be created; the profile access numbered `n` (0 the next one),
    // the next hook installation and the next message box run out of memory.
    void FailNextDialogCreation() { failNextDialog_ = true; }
    void FailProfileAccess(int n) { profileAccessesToFailure_ = n; }
    void FailNextHookInstallation() { failNextHook_ = true; }
    void FailNextMessageBox() { failNextBox_ = true; }
    // The next hook installation hooks no application.
    void RefuseNextHookInstallation() { refuseNextHook_ = true; }
    // Another program holds the name of the shared words: the installation waits, and says so.
    void HoldSharedName() { nameHeld_ = true; }
    // The applications of the other width cannot be hooked: told to the main window now if the
    // hook is installed (as when their hook stops for good), else at the next installation.
    void FailOtherWidth();
    // As the Win32 platform does when it finds a top-level window (at the installation, and
    // as windows are made): the main window is told of the first window of each task that
    // keeps the hook out, once per task, and of the first of each ARM64 task, which it never
    // enters.
    void TellRefusingTasks();

private:
    struct ModalRun {
        Hwnd window;
        bool ended = false;
        int result = 0;
    };

    // A dialog made from its template with its controls, its handler attached, the dialog
    // manager's default for WM_CLOSE; not yet initialised.
    Hwnd MakeDialog(const DialogTemplate& dialogTemplate, Hwnd owner, std::uint32_t exStyle,
                    WindowHandler& handler);
    std::intptr_t CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept override;
    std::optional<std::intptr_t> SendToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam,
                                            std::uint32_t timeoutMs) noexcept override;
    void PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam) noexcept override;
    bool IsWindowAlive(Hwnd window) noexcept override { return system_.IsWindow(window); }
    // The simulation has no clock: each hook call sees one millisecond later.
    std::uint32_t Now() noexcept override { return ++ticks_; }
    void LetProgramTakeForeground() noexcept override { foregroundAllowed_ = true; }
    void CountProfileAccess();
    bool IsExcluded(TaskId task) const;
    ProcessId ProcessOfWindow(Hwnd window) override {
        const TaskId task = system_.TaskOf(window);
        return task < 0 ? 0 : static_cast<ProcessId>(task);
    }
    ProcessRef OpenProcess(ProcessId id) override {
        return static_cast<ProcessRef>(system_.OpenTask(static_cast<TaskId>(id)));
    }
    bool HasEnded(ProcessRef process) override {
        return system_.TaskHasEnded(static_cast<int>(process));
    }
    std::string ReadProgramFile(ProcessRef process) override {
        return system_.ReadProgramFile(static_cast<int>(process));
    }
    void CloseProcess(ProcessRef process) override {
        system_.CloseTaskHandle(static_cast<int>(process));
    }

    SimSystem& system_;
    TaskId task_;
    SimMenuAccess menus_;
    SharedHookState state_;
    HookHandle hook_ = 0;
    std::uint32_t ticks_ = 0;
    bool failNextPopup_ = false;
    bool leaveMenuReadUnanswered_ = false;
    bool failNextCaption_ = false;
    bool failNextDialog_ = false;
    bool failNextHook_ = false;
    bool refuseNextHook_ = false;
    bool otherWidthFails_ = false;
    std::set<TaskId> refusalsTold_;
    std::optional<ShownNotifyIcon> notifyIcon_;
    bool nameHeld_ = false;
    bool failNextBox_ = false;
    int profileAccessesToFailure_ = -1;
    bool nameClaimed_ = false;
    std::vector<Hwnd> shown_;
    std::map<Hwnd, int> showCommands_;
    std::vector<Rect> workAreas_{{0, 0, 1024, 738}};  // a 1024 x 768 screen and its task bar
    SimDialogControls controls_;
    std::vector<ModalRun> modal_;
    std::vector<ShownDialog> dialogs_;
    HelpWindow help_;
    std::vector<HelpRequest> helpRequests_;
    std::map<WndProcRef, WindowProc> replacedProcs_;
    WndProcRef nextProcRef_ = 1;
    std::set<Hicon> icons_;
    Hicon nextIconSerial_ = 1;
    std::map<Hwnd, Hicon> windowIcons_;
    std::set<Hwnd> iconic_;
    Hdc nextDc_ = 1;
    std::vector<std::string> paintLog_;
    std::vector<Hwnd> frontWindows_;
    std::vector<std::uint16_t> heldKeys_;
    std::vector<SentKeys> sentKeys_;
    bool foregroundKeptAway_ = false;
    KeyWatcher* keyWatcher_ = nullptr;
    ForegroundWatcher* foregroundWatcher_ = nullptr;
    bool keyWatchRefused_ = false;
    bool foregroundLocked_ = false;
    bool foregroundAllowed_ = false;
    ProgramFileCache programFiles_{*this};
    std::set<TaskId> hookedTasks_;
    std::map<Hwnd, InsertMark> insertMarks_;
    // What the installer found of each task when it last looked (true: hooked), as on Win32,
    // where it looks at a task's threads as their windows appear and when told to follow the
    // list; a task it left unhooked gets no hook until then, listed or not.
    std::map<TaskId, bool> installed_;
};

}  // namespace qm::sim
