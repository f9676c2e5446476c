/*
 * Simulates a message-driven desktop in one thread, with a scripted user in place of mouse and
 * keyboard. Deliver turns a user action into a posted message, which waits in the queue of the
 * window's task until a pump retrieves it, runs the hook chain on it and calls the window
 * procedure; SendMessage calls the procedure at once. RunScript drives this from outside, while
 * RunModalLoop does the same from within a window procedure and takes its input from the same
 * script. Windows, menus and tasks refer to each other by number, so most lookups tolerate a
 * number that no longer names anything.
 */
#include "sim/sim_system.h"

#include <stdexcept>
#include <utility>

#include "platform/control_messages.h"
#include "platform/edit_messages.h"

namespace qm::sim {

namespace {

// A bound on pumping, so that a hook or a window that keeps reposting shows up as a failure
// instead of a hang.
constexpr int kMaxPumpsPerRun = 100000;
constexpr int kMaxMenuDepth = 32;
// The only bits SetMenuState can turn on; what makes an entry a popup or a separator is not among
// them.
constexpr std::uint32_t kStateBits = kMfGrayed | kMfDisabled | kMfChecked | kMftRadioCheck;

// Relies on the platform's numbering, where each button's down, up and double-click messages
// follow one another: right is 0x204, 0x205, 0x206. Deliver deals with keys and actions before
// calling this; they would come out here as double clicks.
std::uint32_t MouseMessage(Input::Kind kind, Input::Button button) {
    if (kind == Input::Kind::kMove) return kWmMouseMove;
    const std::uint32_t down = button == Input::Button::kLeft    ? kWmLButtonDown
                               : button == Input::Button::kRight ? kWmRButtonDown
                                                                 : kWmMButtonDown;
    if (kind == Input::Kind::kPress) return down;
    if (kind == Input::Kind::kRelease) return down + 1;
    return button == Input::Button::kLeft ? kWmLButtonDblClk : down + 2;
}

}  // namespace

// Takes the lowest freed id before a new one. With tasks 1 and 2 made and 1 ended without handles,
// the next task is 1 again and nextTask_ stays 3. The process record is new even then, so an old
// handle cannot come to mean the new task.
TaskId SimSystem::CreateTask(std::string programFile) {
    TaskId task = nextTask_;
    if (freeIds_.empty()) {
        ++nextTask_;
    } else {
        task = *freeIds_.begin();
        freeIds_.erase(freeIds_.begin());
    }
    processes_.push_back({task, std::move(programFile)});
    running_[task] = processes_.size() - 1;
    queues_[task];
    return task;
}

// The id stops naming the task at once, but it becomes free for reuse only if no handle is open;
// otherwise the last CloseTaskHandle frees it. An unknown id is ignored.
void SimSystem::EndTask(TaskId task) {
    const auto found = running_.find(task);
    if (found == running_.end()) return;
    Process& process = processes_[found->second];
    running_.erase(found);
    // Collected first, because DestroyWindow erases from the map being walked. A window that went
    // down with its parent earlier in the list is simply not found again.
    std::vector<Hwnd> windows;
    for (const auto& [handle, w] : windows_) {
        if (w.task == task) windows.push_back(handle);
    }
    for (Hwnd window : windows) DestroyWindow(window);
    queues_.erase(task);
    process.ended = true;
    if (process.handles == 0) freeIds_.insert(task);
}

// The handle is the index into processes_ plus one, which leaves 0 for failure. Each successful
// call adds a count that needs its own CloseTaskHandle.
int SimSystem::OpenTask(TaskId task) {
    const auto found = running_.find(task);
    if (found == running_.end()) return 0;
    ++processes_[found->second].handles;
    return static_cast<int>(found->second) + 1;
}

// A number that was never a handle, 0 included, makes at() throw. The id is freed only when both
// conditions hold, whichever of the task's end and the last close comes second.
void SimSystem::CloseTaskHandle(int handle) {
    Process& process = processes_.at(static_cast<std::size_t>(handle - 1));
    if (--process.handles == 0 && process.ended) freeIds_.insert(process.id);
}

bool SimSystem::TaskHasEnded(int handle) const {
    return processes_.at(static_cast<std::size_t>(handle - 1)).ended;
}

std::string SimSystem::ReadProgramFile(int handle) {
    ++programFileReads_;
    return processes_.at(static_cast<std::size_t>(handle - 1)).programFile;
}

std::string SimSystem::ProgramFileOfTask(TaskId task) const {
    const auto found = running_.find(task);
    return found == running_.end() ? std::string() : processes_[found->second].programFile;
}

// Ended tasks are counted too, so a handle left open on one still shows.
int SimSystem::OpenTaskHandles() const {
    int open = 0;
    for (const Process& process : processes_) open += process.handles;
    return open;
}

// Handles only grow, so the order of windows_ is the order of creation. TopLevelWindows, FindChild
// and WindowFromPoint depend on that.
Hwnd SimSystem::CreateWindow(TaskId task, WindowDesc desc) {
    const Hwnd window = nextWindow_;
    nextWindow_ += 4;
    windows_.emplace(window, Window{task, std::move(desc)});
    return window;
}

std::vector<Hwnd> SimSystem::TopLevelWindows(TaskId task) const {
    std::vector<Hwnd> found;
    for (const auto& [handle, w] : windows_) {
        if (w.task == task && w.desc.parent == kNoWindow) found.push_back(handle);
    }
    return found;
}

// The message is posted, not sent, so the windows react when their tasks are next pumped. Windows
// of an elevated task are passed over unless they let this very message through.
void SimSystem::MakeTaskbarAnew() {
    taskbarUp_ = true;
    ++taskbarsMade_;
    std::vector<Hwnd> told;
    for (const auto& [handle, w] : windows_) {
        if (w.desc.parent != kNoWindow) continue;
        if (IsElevated(w.task) && !letThrough_.contains({handle, kTaskbarCreated})) continue;
        told.push_back(handle);
    }
    for (const Hwnd window : told) PostMessage(window, kTaskbarCreated, 0, 0);
}

// Takes owned windows down as well as children, since both are linked by desc.parent. The window
// is erased before its dependents and no message is sent to any of them. Messages still queued for
// it are retrieved later but reach no procedure.
void SimSystem::DestroyWindow(Hwnd window) {
    if (windows_.erase(window) == 0) return;
    disabled_.erase(window);
    if (focus_ == window) focus_ = kNoWindow;
    std::vector<Hwnd> dependents;
    for (const auto& [handle, w] : windows_) {
        if (w.desc.parent == window) dependents.push_back(handle);
    }
    for (Hwnd dependent : dependents) DestroyWindow(dependent);
}

// The pointer stays good while other windows come and go, and dies with its own window. Code that
// calls a window procedure must not use it afterwards.
const SimSystem::Window* SimSystem::Find(Hwnd window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

bool SimSystem::IsWindow(Hwnd window) const { return Find(window) != nullptr; }

// TrackPopupMenu uses the negative result to recognise an owner that does not exist.
TaskId SimSystem::TaskOf(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->task : -1;
}

std::uint32_t SimSystem::GetExStyle(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->desc.exStyle : 0;
}

Hwnd SimSystem::GetParent(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->desc.parent : kNoWindow;
}

std::string SimSystem::GetCaption(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->desc.caption : std::string();
}

// Unlike the getters, this throws for a window that does not exist. A plain caption also ends the
// mark that SetCaptionBeyondCp932 set.
void SimSystem::SetCaption(Hwnd window, std::string caption) {
    windows_.at(window).desc.caption = std::move(caption);
    beyondCp932_.erase(window);
}

void SimSystem::SetCaptionBeyondCp932(Hwnd window, std::string readAs) {
    // Must come before the insert, because SetCaption removes the mark.
    SetCaption(window, std::move(readAs));
    beyondCp932_.insert(window);
}

void SimSystem::SetWindowProc(Hwnd window, WindowProc proc) {
    windows_.at(window).desc.proc = std::move(proc);
}

// Returns a copy, which a caller can keep and call after SetWindowProc has put another procedure
// in its place. It is empty when the window is gone.
WindowProc SimSystem::GetWindowProc(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->desc.proc : WindowProc();
}

int SimSystem::GetControlId(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->desc.id : 0;
}

Hwnd SimSystem::FindChild(Hwnd parent, int id) const {
    for (const auto& [handle, w] : windows_) {
        // Without the last test, a search under no parent would match top-level windows by their
        // id. Of several matches the oldest wins.
        if (w.desc.parent == parent && w.desc.id == id && parent != kNoWindow) return handle;
    }
    return kNoWindow;
}

Rect SimSystem::GetWindowRect(Hwnd window) const {
    const Window* w = Find(window);
    if (w == nullptr) return {};
    return {w->desc.origin.x, w->desc.origin.y, w->desc.origin.x + w->desc.width,
            w->desc.origin.y + w->desc.height};
}

// Origins are screen positions, so every window below this one has to be shifted by the same
// amount: a move from (10, 10) to (15, 30) adds 5 and 20 to each.
void SimSystem::MoveWindow(Hwnd window, Point topLeft) {
    const Window* w = Find(window);
    if (w == nullptr) return;
    const int dx = topLeft.x - w->desc.origin.x;
    const int dy = topLeft.y - w->desc.origin.y;
    std::vector<Hwnd> moving{window};
    // The list grows while it is walked, which brings in grandchildren and deeper levels. An index
    // is used because push_back may invalidate iterators.
    for (std::size_t i = 0; i < moving.size(); ++i) {
        for (auto& [handle, other] : windows_) {
            if (other.desc.parent == moving[i]) moving.push_back(handle);
        }
    }
    for (Hwnd handle : moving) {
        Point& origin = windows_.at(handle).desc.origin;
        origin = {static_cast<std::int16_t>(origin.x + dx),
                  static_cast<std::int16_t>(origin.y + dy)};
    }
}

Point SimSystem::ClientToScreen(Hwnd window, Point client) const {
    const Window* w = Find(window);
    if (w == nullptr) return client;
    return {static_cast<std::int16_t>(client.x + w->desc.origin.x),
            static_cast<std::int16_t>(client.y + w->desc.origin.y)};
}

Hwnd SimSystem::WindowFromPoint(Point at) const {
    // Walked from the highest handle down, so the newest window wins where several overlap.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        const WindowDesc& desc = it->second.desc;
        if (desc.width > 0 && desc.height > 0 && PtInRect(GetWindowRect(it->first), at)) {
            return it->first;
        }
    }
    return kNoWindow;
}

void SimSystem::SetCapture(Hwnd window) {
    const Hwnd previous = mouseCapture_;
    // Set before the message goes out, so that a procedure asking GetCapture while it handles the
    // message sees the new holder.
    mouseCapture_ = window;
    // Also when the holder takes it again, as the real system does.
    if (previous != kNoWindow) {
        SendMessage(previous, kWmCaptureChanged, 0, static_cast<std::intptr_t>(window));
    }
}

// The upper part holds the resource id and the low 16 bits a serial: id 5 loaded first gives
// 0x50001, from which LoadedCursorId gets 5 back. Loading the same resource twice gives two
// cursors that are destroyed separately.
Hcursor SimSystem::LoadCursorResource(int id) {
    const Hcursor cursor = (static_cast<Hcursor>(id) << 16) | (nextCursorSerial_++ & 0xFFFF);
    loadedCursors_.insert(cursor);
    return cursor;
}

void SimSystem::SetLoadedCursor(Hcursor cursor) {
    // A destroyed or unknown cursor leaves the present shape as it is.
    if (loadedCursors_.count(cursor) != 0) cursor_ = {SystemCursor::kArrow, cursor};
}

Hmenu SimSystem::GetMenu(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->menu : 0;
}

void SimSystem::SetMenu(Hwnd window, Hmenu menu) { windows_.at(window).menu = menu; }

Hmenu SimSystem::GetSystemMenu(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->systemMenu : 0;
}

std::uint32_t SimSystem::GetStyle(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->style : 0;
}

// Runs the procedure before returning, without the queue and the hooks. The log entry comes first,
// so messages sent from inside the procedure stand after it.
std::intptr_t SimSystem::SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    log_.push_back({LoggedMessage::How::kSent, window, message, wParam, lParam});
    return CallWindowProc(window, message, wParam, lParam);
}

// Shared by SendMessage and Dispatch and does no logging itself, which keeps dispatched messages
// from being logged twice. A missing window or an empty procedure gives 0.
std::intptr_t SimSystem::CallWindowProc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    const Window* w = Find(window);
    if (w == nullptr || !w->desc.proc) return 0;
    const WindowProc proc = w->desc.proc;  // the call may destroy the window
    return proc(window, message, wParam, lParam);
}

bool SimSystem::PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam, Point pt) {
    // Logged before the lookup, so a post to a window that does not exist shows in the log
    // although it returns false.
    log_.push_back({LoggedMessage::How::kPosted, window, message, wParam, lParam});
    const Window* w = Find(window);
    if (w == nullptr) return false;
    queues_[w->task].push_back(Msg{window, message, wParam, lParam, 0, pt});
    return true;
}

// The message leaves the queue before the hook sees it. The hook gets the caller's own record, so
// whatever it changes there is what is dispatched.
bool SimSystem::Retrieve(TaskId task, Msg& msg) {
    auto& queue = queues_[task];
    if (queue.empty()) return false;
    msg = queue.front();
    queue.pop_front();
    if (!hooks_.empty() && !KeepsHooksOut(task)) {
        // Only the newest hook is called here; it reaches the older ones through CallNextHook. It
        // is copied because a hook may remove itself during the call.
        const HookProc first = hooks_.front().second;
        first(0, kPmRemove, &msg);
    }
    return true;
}

void SimSystem::Dispatch(const Msg& msg) {
    CallWindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool SimSystem::PumpTask(TaskId task) {
    Msg msg;
    if (!Retrieve(task, msg)) return false;
    Dispatch(msg);
    return true;
}

// Ids start at 1, so -1 skips no task.
void SimSystem::RunUntilIdle() { RunTasksExcept(-1); }

// Takes one message from each task in turn, so a busy task cannot hold up the others, and stops
// after a full round that found nothing. Messages posted meanwhile are handled in the same run.
// The pump limit applies to each call separately.
void SimSystem::RunTasksExcept(TaskId skipped) {
    int pumps = 0;
    bool progress = true;
    while (progress) {
        progress = false;
        for (auto& entry : queues_) {
            if (entry.first != skipped && PumpTask(entry.first)) {
                progress = true;
                if (++pumps > kMaxPumpsPerRun) throw std::runtime_error("sim: message storm");
            }
        }
    }
}

std::size_t SimSystem::QueueLength(TaskId task) const {
    auto it = queues_.find(task);
    return it == queues_.end() ? 0 : it->second.size();
}

HookHandle SimSystem::SetWindowsHook(HookProc proc) {
    const HookHandle hook = nextHook_++;
    // The front of the list is the start of the chain, so the newest hook runs first.
    hooks_.insert(hooks_.begin(), {hook, std::move(proc)});
    return hook;
}

void SimSystem::UnhookWindowsHook(HookHandle hook) {
    std::erase_if(hooks_, [hook](const auto& entry) { return entry.first == hook; });
}

// Finds the caller by its handle and calls the hook installed just before it. The oldest hook, or
// a handle no longer in the chain, gets 0.
std::intptr_t SimSystem::CallNextHook(HookHandle self, int code, std::uintptr_t wParam,
                                      Msg* record) {
    // Written as i + 1 because size() - 1 would wrap round on an empty chain.
    for (std::size_t i = 0; i + 1 < hooks_.size(); ++i) {
        if (hooks_[i].first == self) {
            const HookProc next = hooks_[i + 1].second;
            return next(code, wParam, record);
        }
    }
    return 0;
}

Hmenu SimSystem::CreateMenu() {
    const Hmenu menu = nextMenu_;
    nextMenu_ += 4;
    menus_[menu];
    return menu;
}

bool SimSystem::IsMenu(Hmenu menu) const { return FindMenu(menu) != nullptr; }

SimSystem::Menu* SimSystem::FindMenu(Hmenu menu) {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

const SimSystem::Menu* SimSystem::FindMenu(Hmenu menu) const {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

void SimSystem::AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id, std::string text,
                           Hmenu submenu) {
    Menu* m = FindMenu(menu);
    if (m == nullptr) return;
    // The popup bit follows from the submenu, so GetMenuItemID recognises the entry even when the
    // caller left the flag out.
    if (submenu != 0) flags |= kMfPopup;
    m->entries.push_back({flags, id, std::move(text), submenu});
}

// Destroys submenus too. The menu is removed before its entries are followed, so a menu reached
// again through its own submenus is no longer found and the recursion ends.
void SimSystem::DestroyMenu(Hmenu menu) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return;
    const std::vector<MenuEntry> entries = std::move(it->second.entries);
    menus_.erase(it);
    for (const MenuEntry& entry : entries) {
        if (entry.submenu != 0) DestroyMenu(entry.submenu);
    }
}

int SimSystem::GetMenuItemCount(Hmenu menu) const {
    const Menu* m = FindMenu(menu);
    return m ? static_cast<int>(m->entries.size()) : -1;
}

// A popup entry and a position outside the menu give the same answer; a separator gives 0.
std::uint16_t SimSystem::GetMenuItemID(Hmenu menu, int position) const {
    const Menu* m = FindMenu(menu);
    if (m == nullptr || position < 0 || position >= static_cast<int>(m->entries.size())) {
        return kMenuIdSubmenu;
    }
    const MenuEntry& entry = m->entries[static_cast<std::size_t>(position)];
    if (entry.flags & kMfPopup) return kMenuIdSubmenu;
    if (entry.flags & kMfSeparator) return 0;
    return entry.id;
}

Hmenu SimSystem::GetSubMenu(Hmenu menu, int position) const {
    const Menu* m = FindMenu(menu);
    if (m == nullptr || position < 0 || position >= static_cast<int>(m->entries.size())) return 0;
    return m->entries[static_cast<std::size_t>(position)].submenu;
}

// Searches depth first in entry order, so the first match wins when an id occurs twice. An entry
// with a submenu is entered but its own id is not compared. The depth limit ends the search in a
// menu that contains itself.
const MenuEntry* SimSystem::FindCommand(Hmenu menu, std::uint16_t id, int depth) const {
    const Menu* m = FindMenu(menu);
    if (m == nullptr || depth > kMaxMenuDepth) return nullptr;
    for (const MenuEntry& entry : m->entries) {
        if (entry.submenu != 0) {
            if (const MenuEntry* found = FindCommand(entry.submenu, id, depth + 1)) return found;
        } else if (!(entry.flags & kMfSeparator) && entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

MenuEntry* SimSystem::FindCommand(Hmenu menu, std::uint16_t id, int depth) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is allowed because the object is not const here.
    return const_cast<MenuEntry*>(std::as_const(*this).FindCommand(menu, id, depth));
}

std::string SimSystem::GetMenuString(Hmenu menu, std::uint16_t id) const {
    const MenuEntry* entry = FindCommand(menu, id, 0);
    return entry == nullptr ? std::string() : entry->text;
}

void SimSystem::SetFocus(Hwnd window) {
    const Hwnd previous = focus_;
    if (previous == window) return;
    // Changed before either message, so both procedures see the new focus. The new window is
    // looked up only after the first message, whose handler may have destroyed it.
    focus_ = window;
    if (IsWindow(previous)) SendMessage(previous, kWmKillFocus, window, 0);
    if (IsWindow(window)) SendMessage(window, kWmSetFocus, previous, 0);
}

std::uint32_t SimSystem::GetMenuState(Hmenu menu, std::uint16_t id) const {
    const MenuEntry* entry = FindCommand(menu, id, 0);
    return entry ? entry->flags : 0xFFFFFFFF;
}

// By position only the given menu is looked at; by command its submenus are searched as well. An
// entry that is not found changes nothing.
void SimSystem::SetMenuState(Hmenu menu, std::uint32_t flags, int positionOrId, std::uint32_t mask,
                             std::uint32_t bits) {
    MenuEntry* entry = nullptr;
    if (flags & kMfByPosition) {
        Menu* m = FindMenu(menu);
        if (m != nullptr && positionOrId >= 0 &&
            positionOrId < static_cast<int>(m->entries.size())) {
            entry = &m->entries[static_cast<std::size_t>(positionOrId)];
        }
    } else {
        entry = FindCommand(menu, static_cast<std::uint16_t>(positionOrId), 0);
    }
    // Bits outside the mask are kept. With a mask of grayed and disabled and bits of grayed, a
    // checked entry stays checked, becomes grayed and loses disabled.
    if (entry != nullptr) entry->flags = (entry->flags & ~mask) | (bits & mask & kStateBits);
}

const std::vector<MenuEntry>& SimSystem::Entries(Hmenu menu) const {
    // Gives the returned reference something to refer to when there is no such menu.
    static const std::vector<MenuEntry> kNone;
    const Menu* m = FindMenu(menu);
    return m ? m->entries : kNone;
}

// The middle of an entry, for aiming scripted clicks. For a popup at (100, 100), index 2 gives x =
// 100 + 60 = 160 and y = 100 + 3 + 40 + 10 = 153.
Point SimSystem::PopupEntryPoint(Point at, int index) {
    return {static_cast<std::int16_t>(at.x + kPopupWidth / 2),
            static_cast<std::int16_t>(at.y + kPopupBorder + index * kPopupEntryHeight +
                                      kPopupEntryHeight / 2)};
}

// Blocks until the popup closes or the script runs out, then sends the chosen command to the
// owner. Nothing happens without a living owner and a menu, or while another popup is being
// tracked.
void SimSystem::TrackPopupMenu(Hmenu menu, Point at, Hwnd owner) {
    const TaskId task = TaskOf(owner);
    if (task < 0 || !IsMenu(menu) || capture_ != kNoWindow) return;
    ReleaseCapture();
    const std::size_t shown = popups_.size();
    popups_.push_back({at, owner, Entries(menu)});
    // A copy, because procedures run during the loop may change or destroy the menu while clicks
    // must still be judged by the entries shown.
    const std::vector<MenuEntry> entries = Entries(menu);

    // -1 outside the popup, -2 on its frame, else the entry under the point.
    const int height = 2 * kPopupBorder + static_cast<int>(entries.size()) * kPopupEntryHeight;
    auto entryAt = [&](std::intptr_t lParam) {
        const Point p = UnpackPoint(static_cast<std::uint32_t>(lParam));
        const int dx = p.x - at.x;
        const int dy = p.y - at.y;
        if (dx < 0 || dx >= kPopupWidth || dy < 0 || dy >= height) return -1;
        if (dx < kPopupBorder || dx >= kPopupWidth - kPopupBorder || dy < kPopupBorder ||
            dy >= height - kPopupBorder) {
            return -2;
        }
        // With a border of 3 and entries 20 high, dy 3 to 22 is entry 0 and dy 23 begins entry 1.
        // The frame test above keeps the index below the number of entries.
        return (dy - kPopupBorder) / kPopupEntryHeight;
    };
    auto selectable = [&](int index) {
        // The index is tested first, since -1 and -2 must not be used as subscripts.
        return index >= 0 && (entries[static_cast<std::size_t>(index)].flags &
                              (kMfSeparator | kMfPopup | kMfGrayed | kMfDisabled)) == 0;
    };

    int chosen = -1;
    {
        // Released however the loop ends: a window procedure may throw out of it.
        struct Capture {
            Hwnd& capture;
            ~Capture() { capture = kNoWindow; }
        } capture{capture_};
        // From here on Deliver sends the user's input to the owner, IsTracking is true and a
        // nested TrackPopupMenu returns at once.
        capture_ = owner;
        bool open = true;
        auto menuInput = [&](const Msg& msg) {
            if (!IsInputMessage(msg.message)) return false;
            switch (msg.message) {
                case kWmLButtonDown:
                    // A press on the frame, which gives -2, leaves the popup open.
                    if (entryAt(msg.lParam) == -1) open = false;
                    break;
                case kWmLButtonUp:
                    // The release of the click that opened the popup lands on the opening point.
                    // That is the frame, so it chooses nothing.
                    if (selectable(entryAt(msg.lParam))) {
                        chosen = entryAt(msg.lParam);
                        open = false;
                    }
                    break;
                case kWmKeyDown:
                    if (msg.wParam == kVkEscape) open = false;
                    break;
                default:  // moves only highlight; other buttons do nothing in a left-button menu
                    break;
            }
            // Input counts as dealt with even when it had no effect, so the owner's procedure does
            // not see it while the popup is open.
            return true;
        };
        if (!RunModalLoop(
                task, [&] { return !open; }, menuInput))
            popups_[shown].abandoned = true;
    }
    // Sent after the block above has cleared capture_, so the command's handler can open a popup
    // of its own.
    if (chosen >= 0) {
        const std::uint16_t id = entries[static_cast<std::size_t>(chosen)].id;
        popups_[shown].chosenId = id;
        SendMessage(owner, kWmCommand, id, 0);
    }
}

// Each round lets the other tasks run until idle, then takes one message of this task. The user
// acts only when that queue is empty, so the effects of one action are worked off before the next.
// Hooks run in Retrieve and therefore see messages before the filter does.
bool SimSystem::RunModalLoop(TaskId task, const std::function<bool()>& done,
                             const std::function<bool(const Msg&)>& filter) {
    while (!done()) {
        RunTasksExcept(task);
        Msg msg;
        if (!Retrieve(task, msg)) {
            if (script_.empty()) return false;
            const Input next = script_.front();
            // Removed before it is delivered, because an action may itself start a loop that takes
            // from the script.
            script_.pop_front();
            Deliver(next);
            continue;
        }
        if (filter(msg) || msg.message == kWmNull) continue;
        Dispatch(msg);
    }
    return true;
}

// Returns false without waiting, and keeps the stored callback, when the holder is not ending.
// Otherwise the claim succeeds only if the name was released by then, for instance by the
// callback.
bool SimSystem::ClaimNameOnceEnded(const std::string& name) {
    if (!ending_.contains(name)) return false;
    // The member is emptied before the call, so the callback runs once and can store a successor.
    if (meanwhile_) std::exchange(meanwhile_, {})();
    return ClaimName(name);
}

void SimSystem::EnableWindow(Hwnd window, bool enabled) {
    if (enabled) {
        disabled_.erase(window);
    } else if (IsWindow(window)) {
        disabled_.insert(window);
    }
}

// Actions run at once; keys and mouse input are only posted. A key without any target is still
// posted, which logs it and has no other effect.
void SimSystem::Deliver(const Input& input) {
    if (input.kind == Input::Kind::kAction) {
        input.action();
        return;
    }
    if (input.kind == Input::Kind::kKeyDown) {
        const Hwnd target = input.window != kNoWindow ? input.window
                            : capture_ != kNoWindow   ? capture_
                                                      : active_;
        PostMessage(target, kWmKeyDown, input.keys, 0, input.at);
        return;
    }
    const std::uint32_t message = MouseMessage(input.kind, input.button);
    // Kept in screen pixels and set before the early returns, so CursorPos is right even when the
    // input is dropped.
    pointer_ = input.at;
    if (capture_ != kNoWindow) {
        // During a popup the message carries the screen point as the task sees it, which the popup
        // compares with its own position. The ordinary path below sends client coordinates.
        const Point at = InTaskCoordinates(TaskOf(capture_), input.at);
        PostMessage(capture_, message, input.keys, PackPoint(at), at);
        return;
    }
    Hwnd target = mouseCapture_;
    if (target == kNoWindow) target = input.window;
    if (target == kNoWindow) target = WindowFromPoint(input.at);
    const Window* w = Find(target);
    // This also drops input for a disabled window that holds the capture or was named in the
    // input.
    if (w == nullptr || disabled_.contains(target)) return;
    const Point at = InTaskCoordinates(w->task, input.at);
    // Both points are scaled before subtracting. At 144 DPI, pointer x 300 and origin x 100 become
    // 200 and 67 for a DPI-unaware task, so client x is 133.
    const Point origin = InTaskCoordinates(w->task, w->desc.origin);
    const Point client{static_cast<std::int16_t>(at.x - origin.x),
                       static_cast<std::int16_t>(at.y - origin.y)};
    PostMessage(target, message, input.keys, PackPoint(client), at);
}

Point SimSystem::InTaskCoordinates(TaskId task, Point screen) const {
    if (!dpiUnaware_.contains(task)) return screen;
    // Rounded to the nearest, halves away from zero, as MulDiv does.
    auto scaled = [this](std::int16_t v) {
        // Division cuts towards zero, so half the divisor is added or, below zero, subtracted
        // first. At 192 DPI, -1 is exactly -0.5 and becomes -1. The DPI must not be 0.
        const int product = v * 96;
        const int half = displayDpi_ / 2;
        return static_cast<std::int16_t>(product >= 0 ? (product + half) / displayDpi_
                                                      : (product - half) / displayDpi_);
    };
    return {scaled(screen.x), scaled(screen.y)};
}

// Messages already waiting are handled before the first input. A modal loop opened along the way
// uses up script entries itself, so the script is checked afresh each time.
void SimSystem::RunScript() {
    RunUntilIdle();
    while (!script_.empty()) {
        const Input next = script_.front();
        script_.pop_front();
        Deliver(next);
        RunUntilIdle();
    }
}

// Runs no loop: the box is recorded and answered at once, so no task is pumped while it is up.
// Prepared answers are used in order and are not checked against the box's buttons.
int SimSystem::MessageBox(Hwnd owner, std::string text, std::string caption, std::uint32_t style) {
    ReleaseCapture();
    boxes_.push_back({owner, std::move(text), std::move(caption), style});
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // The low four bits hold the button set. A box with only OK answers OK, and every other set
    // answers Cancel.
    return (style & 0x000F) == kMbOk ? kIdOk : kIdCancel;
}

}  // namespace qm::sim
