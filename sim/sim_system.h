#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/pointer.h"
#include "platform/rect.h"
#include "platform/types.h"
#include "sim/sim_profile.h"

namespace qm::sim {

using TaskId = int;
using WindowProc = std::function<std::intptr_t(Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t)>;
using HookProc = std::function<std::intptr_t(int code, std::uintptr_t wParam, Msg* record)>;
using HookHandle = int;

// What GetMessage passes a retrieval hook as its word: the message is being removed.
inline constexpr std::uintptr_t kPmRemove = 1;

struct WindowDesc {
    std::string caption;
    Hwnd parent = kNoWindow;  // a child window's parent, or an owned window's owner
    std::uint32_t exStyle = 0;
    Point origin;  // screen position of the client area
    WindowProc proc;
    int id = 0;  // a control's identifier
    // The size on the screen; a window without one is never found under the pointer.
    int width = 0;
    int height = 0;
};

// The shape the pointer has: a system cursor, or a loaded cursor when `loaded` is not 0.
struct CursorShape {
    SystemCursor system = SystemCursor::kArrow;
    Hcursor loaded = 0;
    bool operator==(const CursorShape&) const = default;
};

struct MenuEntry {
    std::uint32_t flags = 0;  // kMfString / kMfSeparator / kMfPopup plus state bits
    std::uint16_t id = 0;
    std::string text;
    Hmenu submenu = 0;
};

// What a tracked popup showed, and how it ended.
struct ShownPopup {
    Point at;
    Hwnd owner = kNoWindow;
    std::vector<MenuEntry> entries;
    std::uint16_t chosenId = 0;  // 0: closed without a choice
    bool abandoned = false;      // the scripted user ran out of input while it was open
};

// A message as it was sent or posted, in the order of the calls; dispatching a retrieved
// message is not a send.
struct LoggedMessage {
    enum class How { kSent, kPosted } how;
    Hwnd window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

struct ShownMessageBox {
    Hwnd owner;
    std::string text;
    std::string caption;
    std::uint32_t style;
};

// One action of the scripted user. Mouse input goes to the popup's owner while a popup is
// tracked, else to the window holding the mouse capture, else to `window`, else to the window
// under the pointer; keys to `window`, or when no window is given to the popup's owner, else
// to the active window. kAction runs `action`, for what the user does at a point of the
// script that a test can only name then (a click on a dialog that does not exist yet).
struct Input {
    enum class Kind { kMove, kPress, kRelease, kDoubleClick, kKeyDown, kAction } kind;
    enum class Button { kLeft, kRight, kMiddle } button = Button::kLeft;
    Point at;
    Hwnd window = kNoWindow;
    std::uintptr_t keys = 0;  // MK_SHIFT / MK_CONTROL, or the virtual key of kKeyDown
    std::function<void()> action = {};
};

// An in-process, deterministic windowing system: tasks with queues, windows, retrieval hooks,
// menus and tracked popups, message boxes. One thread; tasks run when something pumps them.
class SimSystem {
public:
    static constexpr int kPopupEntryHeight = 20;
    static constexpr int kPopupWidth = 120;
    // The frame around the entries: the opening point itself lies on it, not on an entry.
    static constexpr int kPopupBorder = 3;

    // Tasks are the simulation's processes, each running a program file. An ended task's id
    // goes to the next new task once no handle holds the ended one, as process ids do.
    TaskId CreateTask(std::string programFile = "task.exe");
    // Its windows are destroyed and its queue dropped.
    void EndTask(TaskId task);
    // A handle that holds the task as OpenProcess does; 0 for an id that no task has now.
    int OpenTask(TaskId task);
    void CloseTaskHandle(int handle);
    bool TaskHasEnded(int handle) const;
    // Each call counts as one read of the program file.
    std::string ReadProgramFile(int handle);
    int ProgramFileReads() const { return programFileReads_; }
    // As the task's process knows it, without a read; empty for an id no task has now.
    std::string ProgramFileOfTask(TaskId task) const;
    int OpenTaskHandles() const;

    // Windows.
    Hwnd CreateWindow(TaskId task, WindowDesc desc);
    void DestroyWindow(Hwnd window);
    bool IsWindow(Hwnd window) const;
    TaskId TaskOf(Hwnd window) const;  // -1 for none
    std::uint32_t GetExStyle(Hwnd window) const;
    Hwnd GetParent(Hwnd window) const;
    std::string GetCaption(Hwnd window) const;
    void SetCaption(Hwnd window, std::string caption);
    // A caption with characters that CP932 has no code for, read as `readAs` ("?" for each).
    void SetCaptionBeyondCp932(Hwnd window, std::string readAs);
    bool CaptionBeyondCp932(Hwnd window) const { return beyondCp932_.contains(window); }
    // A disabled window is sent no mouse input; it is dropped, as over a greyed button.
    void EnableWindow(Hwnd window, bool enabled);
    bool IsWindowEnabled(Hwnd window) const { return !disabled_.contains(window); }
    void SetWindowProc(Hwnd window, WindowProc proc);
    WindowProc GetWindowProc(Hwnd window) const;
    int GetControlId(Hwnd window) const;  // 0 for none
    Hwnd FindChild(Hwnd parent, int id) const;
    Rect GetWindowRect(Hwnd window) const;
    // Moves the window's top-left corner there, and the windows inside it with it.
    void MoveWindow(Hwnd window, Point topLeft);
    Point ClientToScreen(Hwnd window, Point client) const;
    // The newest window with a size that holds the point: controls lie above their dialog, a
    // drop-down list above everything.
    Hwnd WindowFromPoint(Point at) const;

    // The mouse capture; the window that held it is sent WM_CAPTURECHANGED (lParam the new
    // holder), even when it takes it again itself. Popups and message boxes take it, as their
    // modal loops do.
    void SetCapture(Hwnd window);
    void ReleaseCapture() { SetCapture(kNoWindow); }
    Hwnd GetCapture() const { return mouseCapture_; }
    Hmenu GetMenu(Hwnd window) const;
    void SetMenu(Hwnd window, Hmenu menu);
    // The window's own menu, 0 until one is given; the style, WS_OVERLAPPEDWINDOW until set.
    Hmenu GetSystemMenu(Hwnd window) const;
    void SetSystemMenu(Hwnd window, Hmenu menu) { windows_.at(window).systemMenu = menu; }
    std::uint32_t GetStyle(Hwnd window) const;
    void SetStyle(Hwnd window, std::uint32_t style) { windows_.at(window).style = style; }

    // The keyboard focus: the window that loses it is sent WM_KILLFOCUS, the one that gets it
    // WM_SETFOCUS, each with the other as wParam.
    void SetFocus(Hwnd window);
    Hwnd GetFocus() const { return focus_; }

    // Messages.
    std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);
    bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam, Point pt = {});
    // Retrieves one message of the task (running the hook chain on it) and dispatches it.
    bool PumpTask(TaskId task);
    // Pumps every task until no queue holds anything.
    void RunUntilIdle();
    std::size_t QueueLength(TaskId task) const;
    // Every send and post so far, also to windows that do not exist (or no longer).
    const std::vector<LoggedMessage>& MessageLog() const { return log_; }
    void ClearMessageLog() { log_.clear(); }

    // The retrieval hook chain; the newest hook is called first. It is not called for the
    // messages of a task that keeps hooks out (one run as administrator, on Windows).
    HookHandle SetWindowsHook(HookProc proc);
    void KeepHooksOut(TaskId task) { hooksKeptOut_.insert(task); }
    bool KeepsHooksOut(TaskId task) const { return hooksKeptOut_.contains(task); }
    const std::set<TaskId>& TasksKeepingHooksOut() const { return hooksKeptOut_; }
    // A task run as an administrator, elevated: a message from a task that is not reaches its
    // windows only where the window lets that message through.
    void SetElevated(TaskId task) { elevated_.insert(task); }
    bool IsElevated(TaskId task) const { return elevated_.contains(task); }
    void LetThrough(Hwnd window, std::uint32_t message) { letThrough_.insert({window, message}); }
    // A task built for ARM64, which neither of the program's DLLs can enter.
    void SetArm64(TaskId task) { arm64_.insert(task); }
    bool IsArm64(TaskId task) const { return arm64_.contains(task); }
    const std::set<TaskId>& Arm64Tasks() const { return arm64_; }

    // The shell's task bar: while it is down no icon can be added; made anew, it has no icon
    // and tells every top-level window so (the shell runs unelevated).
    static constexpr std::uint32_t kTaskbarCreated = 0xC0DE;
    void TakeTaskbarDown() { taskbarUp_ = false; }
    void MakeTaskbarAnew();
    bool TaskbarUp() const { return taskbarUp_; }
    // Counts the task bars made: an icon belongs to the one it was added to.
    int TaskbarsMade() const { return taskbarsMade_; }
    // The task's windows without a parent or owner, oldest first.
    std::vector<Hwnd> TopLevelWindows(TaskId task) const;
    void UnhookWindowsHook(HookHandle hook);
    std::intptr_t CallNextHook(HookHandle self, int code, std::uintptr_t wParam, Msg* record);
    std::size_t HookCount() const { return hooks_.size(); }

    // Menus.
    Hmenu CreateMenu();
    bool IsMenu(Hmenu menu) const;
    void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id, std::string text,
                    Hmenu submenu = 0);
    void DestroyMenu(Hmenu menu);
    int GetMenuItemCount(Hmenu menu) const;  // -1 for no menu
    std::uint16_t GetMenuItemID(Hmenu menu, int position) const;
    Hmenu GetSubMenu(Hmenu menu, int position) const;
    // By command, searching submenus; 0xFFFFFFFF when the command is not there.
    std::uint32_t GetMenuState(Hmenu menu, std::uint16_t id) const;
    // By command, searching submenus; empty when the command is not there.
    std::string GetMenuString(Hmenu menu, std::uint16_t id) const;
    // Sets the state bits of `mask` to those of `bits`, by position or by command.
    void SetMenuState(Hmenu menu, std::uint32_t flags, int positionOrId, std::uint32_t mask,
                      std::uint32_t bits);
    const std::vector<MenuEntry>& Entries(Hmenu menu) const;

    // A modal loop over `task` until `done`: the other tasks run, and the scripted user acts
    // whenever the task's queue is empty. `filter` sees each retrieved message first and
    // answers true for one it has dealt with. False when the script ran out first.
    bool RunModalLoop(TaskId task, const std::function<bool()>& done,
                      const std::function<bool(const Msg&)>& filter);
    // The window that takes keys given without a window (the program's modal dialog).
    void SetActiveWindow(Hwnd window) { active_ = window; }
    Hwnd ActiveWindow() const { return active_; }

    // Popups: a modal loop over the owner's task, driven by the scripted user.
    void TrackPopupMenu(Hmenu menu, Point at, Hwnd owner);
    const std::vector<ShownPopup>& Popups() const { return popups_; }
    bool IsTracking() const { return capture_ != kNoWindow; }
    static Point PopupEntryPoint(Point at, int index);

    // The display's DPI and the tasks that are not DPI-aware: their messages carry the points
    // scaled to 96 DPI, as Windows virtualises them; every other task sees the pixels.
    void SetDisplayDpi(int dpi) { displayDpi_ = dpi; }
    void SetDpiUnaware(TaskId task) { dpiUnaware_.insert(task); }
    // A screen point as `task` sees it.
    Point InTaskCoordinates(TaskId task, Point screen) const;
    // Where the scripted user's pointer last was, as `task` sees it.
    Point CursorPos(TaskId task) const { return InTaskCoordinates(task, pointer_); }

    // The scripted user.
    void Script(Input input) { script_.push_back(input); }
    // Performs one user action now: its message is queued, nothing runs yet.
    void Deliver(const Input& input);
    // Delivers scripted input one action at a time, running every task after each.
    void RunScript();
    std::size_t ScriptLeft() const { return script_.size(); }

    // Names that one task at a time may hold, as a running program holds its instance name.
    bool ClaimName(const std::string& name) { return claimed_.insert(name).second; }
    void ReleaseName(const std::string& name) {
        claimed_.erase(name);
        ending_.erase(name);
    }
    // The holder has begun to end; what a claim waiting for it lets happen meanwhile (the
    // holder's end, as a test has it happen), run once by the next such wait.
    void MarkEnding(const std::string& name) { ending_.insert(name); }
    void WhileWaitingForName(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); }
    // A claim of a name whose holder is ending: the wait, then the claim; false when the holder
    // is not ending or has not let go.
    bool ClaimNameOnceEnded(const std::string& name);

    // The profile files on the simulated disk; they outlive the programs that use them.
    SimProfileFiles& ProfileFiles() { return profileFiles_; }
    // The commands run at the user's logon, by name; they outlive the programs too. While
    // locked (as by a policy) none can be written or removed.
    std::map<std::string, std::string, std::less<>>& LogonCommands() { return logonCommands_; }
    void LockLogonCommands(bool locked) { logonCommandsLocked_ = locked; }
    bool LogonCommandsLocked() const { return logonCommandsLocked_; }

    // Feedback.
    int MessageBox(Hwnd owner, std::string text, std::string caption, std::uint32_t style);
    void AnswerNextMessageBox(int answer) { answers_.push_back(answer); }
    const std::vector<ShownMessageBox>& MessageBoxes() const { return boxes_; }
    void MessageBeep(std::uint32_t type) { beeps_.push_back(type); }
    const std::vector<std::uint32_t>& Beeps() const { return beeps_; }
    void SetCursor(SystemCursor cursor) {
        cursors_.push_back(cursor);
        cursor_ = {cursor, 0};
    }
    const std::vector<SystemCursor>& Cursors() const { return cursors_; }
    // Loaded cursors are numbered by the resource identifier and a serial, so that a test can
    // tell which resource a cursor came from (LoadedCursorId) and whether it was destroyed.
    Hcursor LoadCursorResource(int id);
    void SetLoadedCursor(Hcursor cursor);
    void DestroyCursor(Hcursor cursor) { loadedCursors_.erase(cursor); }
    static int LoadedCursorId(Hcursor cursor) { return static_cast<int>(cursor >> 16); }
    std::size_t LoadedCursorCount() const { return loadedCursors_.size(); }
    const CursorShape& Cursor() const { return cursor_; }

private:
    struct Window {
        TaskId task;
        WindowDesc desc;
        Hmenu menu = 0;
        Hmenu systemMenu = 0;
        std::uint32_t style = kWsOverlappedWindow;
    };
    struct Menu {
        std::vector<MenuEntry> entries;
    };
    struct Process {
        TaskId id;
        std::string programFile;
        bool ended = false;
        int handles = 0;
    };

    const Window* Find(Hwnd window) const;
    Menu* FindMenu(Hmenu menu);
    const Menu* FindMenu(Hmenu menu) const;
    MenuEntry* FindCommand(Hmenu menu, std::uint16_t id, int depth);
    const MenuEntry* FindCommand(Hmenu menu, std::uint16_t id, int depth) const;
    std::intptr_t CallWindowProc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam);
    bool Retrieve(TaskId task, Msg& msg);
    void Dispatch(const Msg& msg);
    // Pumps every task but `skipped` until their queues are empty.
    void RunTasksExcept(TaskId skipped);

    TaskId nextTask_ = 1;
    // Every task ever made; a handle is its index + 1.
    std::vector<Process> processes_;
    std::map<TaskId, std::size_t> running_;  // the process that each id names now
    std::set<TaskId> freeIds_;
    int programFileReads_ = 0;
    Hwnd nextWindow_ = 0x100;
    Hmenu nextMenu_ = 0x8000;
    HookHandle nextHook_ = 1;
    std::map<Hwnd, Window> windows_;
    std::map<Hmenu, Menu> menus_;
    std::map<TaskId, std::deque<Msg>> queues_;
    std::vector<LoggedMessage> log_;
    std::vector<std::pair<HookHandle, HookProc>> hooks_;
    std::vector<ShownPopup> popups_;
    Hwnd active_ = kNoWindow;
    Hwnd capture_ = kNoWindow;
    std::deque<Input> script_;
    std::deque<int> answers_;
    std::vector<ShownMessageBox> boxes_;
    std::vector<std::uint32_t> beeps_;
    std::vector<SystemCursor> cursors_;
    CursorShape cursor_;
    std::set<Hcursor> loadedCursors_;
    Hcursor nextCursorSerial_ = 1;
    Hwnd mouseCapture_ = kNoWindow;
    std::set<std::string> claimed_;
    std::set<std::string> ending_;
    std::function<void()> meanwhile_;
    std::set<Hwnd> beyondCp932_;
    std::set<Hwnd> disabled_;
    Hwnd focus_ = kNoWindow;
    SimProfileFiles profileFiles_;
    std::map<std::string, std::string, std::less<>> logonCommands_;
    bool logonCommandsLocked_ = false;
    Point pointer_;
    int displayDpi_ = 96;
    std::set<TaskId> hooksKeptOut_;
    std::set<TaskId> elevated_;
    std::set<TaskId> arm64_;
    std::set<std::pair<Hwnd, std::uint32_t>> letThrough_;
    bool taskbarUp_ = true;
    int taskbarsMade_ = 0;
    std::set<TaskId> dpiUnaware_;
};

}  // namespace qm::sim
