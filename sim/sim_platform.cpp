#include "sim/sim_platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>

#include "hook/hook_words.h"
#include "hook/menu_states.h"
#include "platform/control_messages.h"
#include "platform/edit_messages.h"
#include "platform/key_chord.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "text/cp932_chars.h"
#include "text/program_names.h"

namespace qm::sim {

namespace {

// A list box row's or a combobox entry's text: its length asked first, then the text.
std::string RowText(SimSystem& system, Hwnd control, std::uint32_t lengthMessage,
                    std::uint32_t textMessage, int index) {
    const auto row = static_cast<std::uintptr_t>(index);
    const std::intptr_t length = system.SendMessage(control, lengthMessage, row, 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    system.SendMessage(control, textMessage, row, reinterpret_cast<std::intptr_t>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Help files are read from the machine the simulation runs on.
HelpFileBytes ReadHostFile(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {HelpFileBytes::Status::kMissing, {}, false};
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, error) || !in) {
        return {HelpFileBytes::Status::kUnreadable, {}, false};
    }
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return {HelpFileBytes::Status::kUnreadable, {}, false};
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool cut = bytes.size() > limit;
    if (cut) bytes.resize(limit);
    return {HelpFileBytes::Status::kRead, std::move(bytes), cut};
}

// The dialog manager's first focus: the first control in template order that takes it.
void FocusFirstControl(SimSystem& system, Hwnd dialog, const DialogTemplate& dialogTemplate) {
    using Kind = ControlTemplate::Kind;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        switch (control.kind) {
            case Kind::kLabel:
            case Kind::kCenteredLabel:
            case Kind::kIcon:
            case Kind::kFrame:
            case Kind::kHScrollBar: continue;
            case Kind::kButton:
            case Kind::kCheckBox:
            case Kind::kSortedDropDown:
            case Kind::kDropDown:
            case Kind::kList:
            case Kind::kTextView:
            case Kind::kEdit: system.SetFocus(system.FindChild(dialog, control.id)); return;
        }
    }
}

}  // namespace

SimPlatform::SimPlatform(SimSystem& system, TaskId task)
    : system_(system), task_(task), menus_(system), controls_(system), help_(*this, ReadHostFile) {}

SimPlatform::~SimPlatform() {
    RemoveMessageHook();
    if (nameClaimed_) system_.ReleaseName("QUIKMN");
}

bool SimPlatform::ClaimSingleInstance() {
    nameClaimed_ = system_.ClaimName("QUIKMN") || system_.ClaimNameOnceEnded("QUIKMN");
    return nameClaimed_;
}

void SimPlatform::AnnounceEnding() {
    if (nameClaimed_) system_.MarkEnding("QUIKMN");
}

Hwnd SimPlatform::MakeDialog(const DialogTemplate& dialogTemplate, Hwnd owner,
                             std::uint32_t exStyle, WindowHandler& handler) {
    WindowDesc desc;
    desc.caption = std::string(dialogTemplate.caption);
    desc.parent = owner;
    desc.exStyle = exStyle;
    desc.origin = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y);
    const Point size = DialogUnitsToPixels(dialogTemplate.width, dialogTemplate.height);
    desc.width = size.x;
    desc.height = size.y;
    const Hwnd window = system_.CreateWindow(task_, desc);
    controls_.Create(task_, window, desc.origin, dialogTemplate);
    handler.SetWindow(window);
    system_.SetWindowProc(
        window, [this, &handler](Hwnd w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            bool handled = false;
            const std::intptr_t result = handler.WindowProc(m, wp, lp, handled);
            if (!handled && m == kWmClose) system_.SendMessage(w, kWmCommand, kIdCancel, 0);
            return result;
        });
    return window;
}

Hwnd SimPlatform::CreateModelessDialog(std::string_view templateName, WindowHandler& handler) {
    const DialogTemplate* dialog = FindDialogTemplate(templateName);
    if (dialog == nullptr || failNextDialog_) {
        failNextDialog_ = false;
        return kNoWindow;
    }
    const Hwnd window = MakeDialog(*dialog, kNoWindow, 0, handler);
    system_.SendMessage(window, kWmInitDialog, 0, 0);
    return window;
}

// TRUE from WM_INITDIALOG puts the focus into the first control that takes it, as the dialog
// manager does.
int SimPlatform::DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) {
    const DialogTemplate* dialog = FindDialogTemplate(templateName);
    if (dialog == nullptr) return -1;
    const Hwnd window = MakeDialog(*dialog, owner, kWsExDlgModalFrame, handler);
    const Hwnd active = system_.ActiveWindow();
    system_.SetActiveWindow(window);
    modal_.push_back({window});
    const std::size_t shown = dialogs_.size();
    dialogs_.push_back({std::string(templateName), window, owner});
    if (system_.SendMessage(window, kWmInitDialog, 0, 0) != 0)
        FocusFirstControl(system_, window, *dialog);

    // The dialog manager's keys for the dialog itself; its controls turn them into commands
    // on their own.
    auto dialogKeys = [&](const Msg& msg) {
        if (msg.message != kWmKeyDown || msg.hwnd != window) return false;
        if (msg.wParam == kVkEscape) system_.SendMessage(window, kWmCommand, kIdCancel, 0);
        if (msg.wParam == kVkReturn) system_.SendMessage(window, kWmCommand, kIdOk, 0);
        return true;
    };
    const bool finished =
        modal_.back().ended || system_.RunModalLoop(
                                   task_, [&] { return modal_.back().ended; }, dialogKeys);
    const int result = finished ? modal_.back().result : -1;
    dialogs_[shown].result = result;
    dialogs_[shown].abandoned = !finished;
    modal_.pop_back();
    system_.SetActiveWindow(active);
    DestroyWindow(window);
    return result;
}

void SimPlatform::EndDialog(Hwnd dialog, int result) {
    for (ModalRun& run : modal_) {
        if (run.window == dialog) {
            run.ended = true;
            run.result = result;
        }
    }
}

bool SimPlatform::WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                          std::uintptr_t) {
    helpRequests_.push_back({owner, std::string(helpFile), command});
    return help_.HandleCommand(command, helpFile, [this] {
        const Hwnd window = CreateModelessDialog("HelpDlg", help_);
        if (window != kNoWindow) ShowWindow(window, kSwShowNormal);
        return window;
    });
}

void SimPlatform::DestroyWindow(Hwnd window) {
    system_.SendMessage(window, kWmDestroy, 0, 0);
    system_.DestroyWindow(window);
}

std::string SimPlatform::GetWindowText(Hwnd window, std::size_t maxBytes) {
    if (failNextCaption_) {
        failNextCaption_ = false;
        throw std::bad_alloc();
    }
    return std::string(Cp932Leading(system_.GetCaption(window), maxBytes));
}

// The simulated edits count in bytes already and answer with the start in the low word and
// the end in the high word.
EditSelection SimPlatform::GetEditSel(Hwnd edit) {
    const auto packed = static_cast<std::uint32_t>(system_.SendMessage(edit, kEmGetSel, 0, 0));
    return {static_cast<std::int16_t>(packed & 0xFFFF), static_cast<std::int16_t>(packed >> 16)};
}

void SimPlatform::SetEditSel(Hwnd edit, std::int16_t start, std::int16_t end) {
    system_.SendMessage(edit, kEmSetSel, static_cast<std::uintptr_t>(start), end);
}

// An edit's selection goes back to the start with a new text, as a real edit's does.
void SimPlatform::SetWindowText(Hwnd window, std::string_view text) {
    if (!system_.IsWindow(window)) return;
    system_.SetCaption(window, std::string(text));
    system_.SendMessage(window, kEmSetSel, 0, 0);
}

void SimPlatform::BringToFront(Hwnd window) {
    if (foregroundLocked_ && !foregroundAllowed_) return;
    foregroundAllowed_ = false;
    frontWindows_.push_back(window);
}

bool SimPlatform::StartKeyWatch(KeyWatcher& watcher) {
    if (keyWatchRefused_ || keyWatcher_ != nullptr) return false;
    keyWatcher_ = &watcher;
    return true;
}

KeyVerdict SimPlatform::Type(const KeyStroke& stroke, Hwnd foreground) {
    const KeyVerdict verdict =
        keyWatcher_ != nullptr ? keyWatcher_->OnKey(stroke, foreground) : KeyVerdict::kPass;
    if (verdict == KeyVerdict::kPass) {
        system_.PostMessage(foreground, stroke.up ? kWmKeyUp : kWmKeyDown, stroke.key, 0);
    }
    system_.RunUntilIdle();
    return verdict;
}

bool SimPlatform::SendKeys(Hwnd window, std::span<const KeyEvent> events) {
    if (foregroundKeptAway_) return false;
    sentKeys_.push_back({window, {events.begin(), events.end()}});
    for (const KeyEvent& event : events) {
        const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), event.key);
        if (event.up && held != heldKeys_.end()) heldKeys_.erase(held);
        if (!event.up && held == heldKeys_.end() && ModifierOfKey(event.key) != 0) {
            heldKeys_.push_back(event.key);
        }
        system_.PostMessage(window, event.up ? kWmKeyUp : kWmKeyDown, event.key, 0);
    }
    return true;
}

std::string SimPlatform::GetComboEntryText(Hwnd combo, int index) {
    return RowText(system_, combo, kCbGetLbTextLen, kCbGetLbText, index);
}

// The menu bar first, then the window's own menu, as the hook DLL looks.
std::string SimPlatform::GetMenuString(Hwnd window, std::uint16_t id, std::size_t maxBytes) {
    for (const Hmenu menu : {system_.GetMenu(window), system_.GetSystemMenu(window)}) {
        if (menu == 0) continue;
        const std::string text = system_.GetMenuString(menu, id);
        if (!text.empty()) return std::string(Cp932Leading(text, maxBytes));
    }
    return {};
}

bool SimPlatform::CollectMenuStates(Hwnd window, MenuStateTable& table) {
    if (leaveMenuReadUnanswered_) {
        leaveMenuReadUnanswered_ = false;
        return false;
    }
    system_.SendMessage(window, kWmInitMenu, system_.GetMenu(window), 0);
    qm::CollectMenuStates(menus_, window, table);
    return true;
}

Hmenu SimPlatform::CreatePopupMenu() {
    if (failNextPopup_) {
        failNextPopup_ = false;
        return 0;
    }
    return system_.CreateMenu();
}

std::optional<std::string> SimPlatform::GetLogonCommand(std::string_view name) {
    const auto& commands = system_.LogonCommands();
    const auto found = commands.find(name);
    if (found == commands.end()) return std::nullopt;
    return found->second;
}

bool SimPlatform::SetLogonCommand(std::string_view name, std::string_view command) {
    if (system_.LogonCommandsLocked()) return false;
    system_.LogonCommands().insert_or_assign(std::string(name), std::string(command));
    return true;
}

bool SimPlatform::RemoveLogonCommand(std::string_view name) {
    auto& commands = system_.LogonCommands();
    const auto found = commands.find(name);
    if (found == commands.end()) return true;
    if (system_.LogonCommandsLocked()) return false;
    commands.erase(found);
    return true;
}

bool SimPlatform::AddNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) {
    if (!system_.TaskbarUp()) return false;
    notifyIcon_ = ShownNotifyIcon{owner, icon, std::string(tip), system_.TaskbarsMade()};
    return true;
}

void SimPlatform::ModifyNotifyIcon(Hwnd owner, Hicon icon, std::string_view tip) {
    if (notifyIcon_ && notifyIcon_->owner == owner) {
        *notifyIcon_ = {owner, icon, std::string(tip), notifyIcon_->taskbar};
    }
}

void SimPlatform::RemoveNotifyIcon(Hwnd owner) {
    if (notifyIcon_ && notifyIcon_->owner == owner) notifyIcon_.reset();
}

std::uint32_t SimPlatform::TaskbarCreatedMessage(Hwnd owner) {
    system_.LetThrough(owner, sim::SimSystem::kTaskbarCreated);
    return sim::SimSystem::kTaskbarCreated;
}

std::optional<SimPlatform::ShownNotifyIcon> SimPlatform::NotifyIcon() const {
    if (!notifyIcon_ || notifyIcon_->taskbar != system_.TaskbarsMade()) return std::nullopt;
    return notifyIcon_;
}

void SimPlatform::ClickNotifyIcon(std::uint32_t mouseMessage) {
    if (const auto icon = NotifyIcon()) {
        system_.PostMessage(icon->owner, kUmNotifyIcon, 1, mouseMessage);
    }
}

bool SimPlatform::InstallMessageHook(Hwnd main) {
    SetMainWindow(state_, main);
    if (hook_ != 0) return true;
    if (failNextHook_) {
        failNextHook_ = false;
        throw std::bad_alloc();
    }
    if (refuseNextHook_) {
        refuseNextHook_ = false;
        return false;
    }
    if (nameHeld_) {
        system_.PostMessage(main, kUmHookTrouble,
                            static_cast<std::uintptr_t>(HookTrouble::kNameTaken), 0);
        return true;
    }
    installed_.clear();
    hook_ = system_.SetWindowsHook([this](int code, std::uintptr_t wParam, Msg* record) {
        // A task of an excluded program is one the hook never reaches; one the installer left
        // unhooked stays so until it looks again.
        const TaskId task = system_.TaskOf(record->hwnd);
        const bool installed = installed_.try_emplace(task, !IsExcluded(task)).first->second;
        if (!installed || IsExcluded(task)) {
            return system_.CallNextHook(hook_, code, wParam, record);
        }
        // Never hooked: the hook would run in the program's task for its every message.
        if (system_.IsArm64(task)) return system_.CallNextHook(hook_, code, wParam, record);
        // An elevated program's shared words are out of reach of a task that is not.
        if (system_.IsElevated(task_) && !system_.IsElevated(task)) {
            return system_.CallNextHook(hook_, code, wParam, record);
        }
        hookedTasks_.insert(task);
        return MsgHookProc(code, wParam, record, state_, *this);
    });
    if (otherWidthFails_) FailOtherWidth();
    TellRefusingTasks();
    return true;
}

void SimPlatform::FollowExcludedPrograms() {
    for (auto& [task, installed] : installed_) installed = !IsExcluded(task);
}

bool SimPlatform::IsExcluded(TaskId task) const {
    char names[SharedProgramList::kMaxBytes + 1];
    // A list that cannot be read keeps nobody out: only the user's listing does.
    return task >= 0 && state_.excludedPrograms.Read(names) &&
           ProgramListHas(names, system_.ProgramFileOfTask(task));
}

void SimPlatform::TellRefusingTasks() {
    if (hook_ == 0) return;
    for (const TaskId task : system_.Arm64Tasks()) {
        const std::vector<Hwnd> windows = system_.TopLevelWindows(task);
        if (windows.empty()) continue;
        system_.PostMessage(MainWindow(state_), kUmHookTrouble,
                            static_cast<std::uintptr_t>(HookTrouble::kOtherMachine),
                            static_cast<std::intptr_t>(windows.front()));
    }
    for (const TaskId task : system_.TasksKeepingHooksOut()) {
        const std::vector<Hwnd> windows = system_.TopLevelWindows(task);
        if (windows.empty() || !refusalsTold_.insert(task).second) continue;
        system_.PostMessage(MainWindow(state_), kUmHookTrouble,
                            static_cast<std::uintptr_t>(HookTrouble::kRefused),
                            static_cast<std::intptr_t>(windows.front()));
    }
}

void SimPlatform::FailOtherWidth() {
    otherWidthFails_ = hook_ == 0;
    if (otherWidthFails_) return;
    system_.PostMessage(MainWindow(state_), kUmHookTrouble,
                        static_cast<std::uintptr_t>(HookTrouble::kOtherWidth), 0);
}

void SimPlatform::RemoveMessageHook() {
    if (hook_ == 0) return;
    system_.UnhookWindowsHook(hook_);
    hook_ = 0;
}

std::intptr_t SimPlatform::CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept {
    return system_.CallNextHook(hook_, code, wParam, record);
}

// A direct call: the simulation's program always answers.
std::optional<std::intptr_t> SimPlatform::SendToMain(Hwnd main, std::uint32_t message,
                                                     std::uintptr_t wParam, std::intptr_t lParam,
                                                     std::uint32_t) noexcept {
    try {
        return system_.SendMessage(main, message, wParam, lParam);
    } catch (...) {
        return std::nullopt;  // nothing may escape into the application the hook runs in
    }
}

void SimPlatform::PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) noexcept {
    try {
        system_.PostMessage(main, message, wParam, lParam);
    } catch (...) {
    }
}

}  // namespace qm::sim

namespace qm::sim {

namespace {

constexpr int kSwShowMinimized = 2;
constexpr int kSwMinimize = 6;
constexpr int kSwShowMinNoActive = 7;

}  // namespace

void SimPlatform::ShowWindow(Hwnd window, int showCommand) {
    shown_.push_back(window);
    showCommands_[window] = showCommand;
    if (showCommand == kSwShowMinimized || showCommand == kSwMinimize ||
        showCommand == kSwShowMinNoActive) {
        iconic_.insert(window);
    } else {
        iconic_.erase(window);
    }
}

std::intptr_t SimPlatform::SendTextMessage(Hwnd control, std::uint32_t message,
                                           std::uintptr_t wParam, std::string_view text) {
    const std::string terminated(text);
    return system_.SendMessage(control, message, wParam,
                               reinterpret_cast<std::intptr_t>(terminated.c_str()));
}

void SimPlatform::FitDroppedWidth(Hwnd combo) {
    std::size_t longest = 0;
    const auto count = system_.SendMessage(combo, kCbGetCount, 0, 0);
    for (int i = 0; i < count; ++i) longest = std::max(longest, GetComboEntryText(combo, i).size());
    system_.SendMessage(
        combo, kCbSetDroppedWidth,
        static_cast<std::uintptr_t>(static_cast<int>(longest) * kTextByteWidth + kDroppedMargin),
        0);
}

void SimPlatform::ShowInsertMark(Hwnd list, int row, bool below) {
    if (row < 0) {
        insertMarks_.erase(list);
    } else {
        insertMarks_[list] = {row, below};
    }
}

std::optional<SimPlatform::InsertMark> SimPlatform::InsertMarkOf(Hwnd list) const {
    const auto found = insertMarks_.find(list);
    return found == insertMarks_.end() ? std::nullopt : std::optional(found->second);
}

bool SimPlatform::FillSortedCombo(Hwnd combo, std::span<const std::string_view> texts) {
    for (const std::string_view text : texts) {
        if (SendTextMessage(combo, kCbAddString, 0, text) == kCbErrSpace) return false;
    }
    return true;
}

std::string SimPlatform::GetListText(Hwnd list, int index) {
    return RowText(system_, list, kLbGetTextLen, kLbGetText, index);
}

WndProcRef SimPlatform::SubclassWindow(Hwnd window, SubclassProc& proc) {
    WindowProc previous = system_.GetWindowProc(window);
    if (!previous) return 0;
    const WndProcRef ref = nextProcRef_++;
    replacedProcs_[ref] = std::move(previous);
    system_.SetWindowProc(window, [&proc](Hwnd w, std::uint32_t m, std::uintptr_t wp,
                                          std::intptr_t lp) { return proc.Call(w, m, wp, lp); });
    return ref;
}

void SimPlatform::RestoreWindowProc(Hwnd window, WndProcRef previous) {
    auto it = replacedProcs_.find(previous);
    if (it != replacedProcs_.end() && system_.IsWindow(window)) {
        system_.SetWindowProc(window, it->second);
    }
}

std::intptr_t SimPlatform::CallWindowProc(WndProcRef proc, Hwnd window, std::uint32_t message,
                                          std::uintptr_t wParam, std::intptr_t lParam) {
    auto it = replacedProcs_.find(proc);
    if (it == replacedProcs_.end()) return 0;
    const WindowProc call = it->second;
    return call(window, message, wParam, lParam);
}

Hcursor SimPlatform::LoadCursorResource(int id) {
    return id == kCursorNoDrop ? system_.LoadCursorResource(id) : 0;
}

Hicon SimPlatform::LoadIcon(int id) {
    if (id != kIconProgram && id != kIconPaused) return 0;
    const Hicon icon = (static_cast<Hicon>(id) << 16) | (nextIconSerial_++ & 0xFFFF);
    icons_.insert(icon);
    return icon;
}

Hicon SimPlatform::WindowIcon(Hwnd window) const {
    auto it = windowIcons_.find(window);
    return it == windowIcons_.end() ? 0 : it->second;
}

Hdc SimPlatform::BeginPaint(Hwnd) {
    paintLog_.push_back("begin");
    return nextDc_++;
}

void SimPlatform::EndPaint(Hwnd, Hdc) { paintLog_.push_back("end"); }

void SimPlatform::SetMapMode(Hdc, int mode) {
    paintLog_.push_back("mapmode " + std::to_string(mode));
}

void SimPlatform::DrawIcon(Hdc, int x, int y, Hicon icon) {
    const bool loaded = icons_.count(icon) != 0;
    paintLog_.push_back("icon " + std::to_string(x) + " " + std::to_string(y) + " " +
                        (loaded ? std::to_string(icon >> 16) : std::string("none")));
}

// The default processing that the core asks for by name: the minimised window's background.
std::intptr_t SimPlatform::DefWindowProc(Hwnd, std::uint32_t message, std::uintptr_t,
                                         std::intptr_t) {
    if (message == kWmIconEraseBkgnd) paintLog_.push_back("erase icon background");
    return 0;
}

int SimPlatform::ShowCommandOf(Hwnd window) const {
    const auto shown = showCommands_.find(window);
    return shown == showCommands_.end() ? -1 : shown->second;
}

void SimPlatform::SetWindowPos(Hwnd window, int x, int y, std::uint32_t) {
    system_.MoveWindow(window, {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

std::string SimPlatform::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                 std::string_view defaultText,
                                                 std::size_t bufferSize,
                                                 std::string_view fileName) {
    CountProfileAccess();
    return system_.ProfileFiles().Get(section, key, defaultText, bufferSize, fileName);
}

bool SimPlatform::WritePrivateProfileString(std::string_view section, std::string_view key,
                                            std::string_view value, std::string_view fileName) {
    CountProfileAccess();
    return system_.ProfileFiles().Write(section, key, value, fileName);
}

void SimPlatform::CountProfileAccess() {
    if (profileAccessesToFailure_ < 0) return;
    if (profileAccessesToFailure_-- == 0) throw std::bad_alloc();
}

int SimPlatform::MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                            std::uint32_t style) {
    if (failNextBox_) {
        failNextBox_ = false;
        throw std::bad_alloc();
    }
    return system_.MessageBox(owner, std::string(text), std::string(caption), style);
}

}  // namespace qm::sim
