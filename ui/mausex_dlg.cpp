#include "ui/mausex_dlg.h"

#include <new>

#include "hook/private_messages.h"
#include "platform/callback_barrier.h"
#include "platform/control_messages.h"
#include "settings/settings_file.h"
#include "text/text_limits.h"
#include "ui/about_dlg.h"
#include "ui/capture_watchers.h"
#include "ui/control_ids.h"
#include "ui/menu_reg_dlg.h"
#include "ui/message_box.h"
#include "ui/option_dlg.h"
#include "ui/store_feedback.h"

namespace qm {

// The lists look up their controls through this handle, so both copies must be set before a
// message reaches a handler that uses them.
void CMausexDlg::SetWindow(Hwnd window) {
    window_ = window;
    lists_.SetWindow(window);
}

std::intptr_t CMausexDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam, bool& handled) {
    // Handlers below may let std::bad_alloc escape: it is caught around this call and does not
    // travel into the window system.
    return DispatchTellingMemoryErrors(platform_, window_, handled,
                                       [&] { return Dispatch(message, wParam, lParam, handled); });
}

std::intptr_t CMausexDlg::Dispatch(std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam, bool& handled) {
    handled = true;
    switch (message) {
        case kWmInitDialog: return OnInitDialog();
        case kWmClose: OnClose(); return 0;
        case kUmQueryButton: return OnQueryButton(wParam, lParam);
        case kWmPaint: handled = OnPaint(); return 0;
        case kWmEraseBkgnd: handled = OnEraseBkgnd(); return handled;
        case kWmQueryDragIcon: return static_cast<std::intptr_t>(OnQueryDragIcon());
        case kUmShowPopup: return OnShowPopup(wParam, lParam);
        case kUmMoveItem:
            OnMoveItem(wParam, lParam);
            UpdateButtons();
            return 0;
        case kUmHookTrouble: OnHookTrouble(wParam, lParam); return 0;
        case kUmNotifyIcon: OnNotifyIcon(lParam); return 0;
        case kUmWindowShown: OnWindowShown(); return 0;
        case kUmCallbackFailed:
            ShowMessage(platform_, window_, wParam != 0 ? kIdsMemoryError : kIdsCallbackFailed,
                        kErrorBoxStyle);
            return 0;
        case kUmMenuCaptured:  // DM_REPOSITION for a dialog: handled here, never by default
            return OnMenuCaptured(wParam, lParam);
        case kUmChordCaptured: return OnChordCaptured(wParam, lParam);
        case kUmCaptureForeground: return OnCaptureForeground(wParam);
        case kUmFlagsHeld:
            return (popup_.Showing() ? kPopupHeld : 0) | (regDialog_ != nullptr ? kCaptureHeld : 0);
        case kWmCommand:
            if (OnCommand(wParam, lParam)) return 0;
            handled = OnControlCommand(static_cast<int>(wParam & 0xFFFF),
                                       static_cast<std::uint16_t>((wParam >> 16) & 0xFFFF));
            UpdateButtons();
            return 0;
        default:
            if (message != 0 && message == taskbarCreated_) {
                AddNotifyIcon();  // Explorer started again: the icon is gone, or never was
                return 0;
            }
            handled = false;
            return 0;
    }
}

bool CMausexDlg::OnControlCommand(int id, std::uint16_t code) {
    switch (id) {
        case kIdOk:  // the exit button, and Enter on a list
            OnClose();
            return true;
        case kIdCancel:  // Escape does nothing
            return true;
        case QM_MAIN_MENU_REGISTER: OnMenuRegister(); return true;
        case IDM_NOTIFY_SHOW: ShowMainWindow(); return true;
        case IDM_NOTIFY_PAUSE: SetPaused(!paused_); return true;
        case IDM_NOTIFY_EXIT:
            ShowMainWindow();  // the save question is asked over it
            OnClose();
            return true;
        case QM_MAIN_EDIT_ITEM: OnEditItem(); return true;
        case QM_MAIN_DELETE_ITEM: OnDeleteItem(); return true;
        case QM_MAIN_DELETE_ALL: OnDeleteAll(); return true;
        case QM_MAIN_SEPARATOR: OnSeparator(); return true;
        case QM_MAIN_SAVE_DATA:
            // An unmodified store is not written again, and the command still counts as handled.
            if (store_.IsModified()) SaveData();
            return true;
        case QM_MAIN_OPTIONS: OnOption(); return true;
        case QM_MAIN_HELP: OnHelp(); return true;
        case QM_MAIN_APP_COMBO:
            // Other notifications of the combobox go to the default processing; the two lists
            // below do the same.
            if (code != kCbnSelChange) return false;
            OnSelChangeApp();
            return true;
        case QM_MAIN_RIGHT_LIST:
            if (code != kLbnSelChange) return false;
            lists_.OnSelChangeRightList();
            return true;
        case QM_MAIN_MIDDLE_LIST:
            if (code != kLbnSelChange) return false;
            lists_.OnSelChangeMiddleList();
            return true;
        default: return false;
    }
}

void CMausexDlg::OnOption() {
    COptionDlg dialog(platform_, platform_, platform_, platform_, options_, logon_, window_);
    dialog.DoModal();
}

void CMausexDlg::OnHelp() {
    CAboutDlg dialog(platform_, platform_, window_, helpPath_);
    dialog.DoModal();
}

// Running out of memory ends the initialisation there; the window is shown all the same.
bool CMausexDlg::OnInitDialog() {
    lists_.FillAppCombo();
    SelectLastApp();
    UpdateButtons();
    SubclassLists();
    platform_.PostMessage(window_, kUmWindowShown, 0, 0);
    return true;
}

// What the window need not wait for. The hook first: the popups come soonest.
void CMausexDlg::OnWindowShown() {
    InstallHook();
    LoadMainIcon();
    taskbarCreated_ = platform_.TaskbarCreatedMessage(window_);
    AddNotifyIcon();
    if (platform_.RunsElevated()) {
        ShowMessage(platform_, window_, kIdsRunsElevated, kMbOk | kMbIconInformation);
    }
}

void CMausexDlg::InstallHook() {
    // The result is kept because RemoveHook acts only on a hook that was really installed.
    hookInstalled_ = platform_.InstallMessageHook(window_);
    // Told once the window is shown; the program goes on, its lists still work.
    if (!hookInstalled_) {
        platform_.PostMessage(window_, kUmHookTrouble,
                              static_cast<std::uintptr_t>(HookTrouble::kNotInstalled), 0);
    }
}

void CMausexDlg::OnClose() {
    if (!AskToSave()) return;
    platform_.AnnounceEnding();
    RemoveHook();
    RestoreListProcs();
    WritePlacement();
    WriteLastApp();
    platform_.RemoveNotifyIcon(window_);
    DestroyMainIcon();
    platform_.WinHelp(window_, helpPath_, kHelpQuit, 0);
    platform_.DestroyWindow(window_);
}

// May run before there is a window or a hook: RemoveHook and RestoreListProcs check for
// themselves, while the other two steps need the test here.
void CMausexDlg::AbandonStartup() {
    RemoveHook();
    if (window_ != kNoWindow) platform_.RemoveNotifyIcon(window_);
    RestoreListProcs();
    if (window_ != kNoWindow) platform_.DestroyWindow(window_);
}

bool CMausexDlg::AskToSave() {
    try {
        if (!store_.IsModified()) return true;
        const int answer =
            ShowMessage(platform_, window_, kIdsSaveQuestion, kMbYesNoCancel | kMbIconQuestion);
        if (answer == kIdCancel) return false;
        // A save that did not happen keeps the program open with its changes.
        if (answer == kIdYes) return SaveData();
    } catch (const std::bad_alloc&) {
        // Out of memory, the user is told and the close goes on, as after the answer No.
        ShowMessage(platform_, window_, kIdsMemoryError, kErrorBoxStyle);
    }
    return true;
}

void CMausexDlg::OnHookTrouble(std::uintptr_t trouble, std::intptr_t lParam) {
    if (static_cast<HookTrouble>(trouble) == HookTrouble::kRefused) {
        try {
            refused_.Note(static_cast<Hwnd>(lParam));
        } catch (const std::bad_alloc&) {
            return;  // the popup stays away from it all the same, unexplained
        }
        TellRefusedRegistered();
        return;
    }
    const unsigned bit = 1u << trouble;
    if (static_cast<HookTrouble>(trouble) == HookTrouble::kOtherMachine) {
        if ((hookTroubleTold_ & bit) != 0) return;
        hookTroubleTold_ |= bit;
        const auto window = static_cast<Hwnd>(lParam);
        std::string name = platform_.GetWindowText(window, kMaxTextBytes);
        if (name.empty()) name = platform_.GetProgramFile(window);
        ShowMessageNaming(platform_, window_, kIdsOtherMachine, name, kErrorBoxStyle);
        return;
    }
    StringId text;
    switch (static_cast<HookTrouble>(trouble)) {
        case HookTrouble::kNotInstalled: text = kIdsHookNotInstalled; break;
        case HookTrouble::kOtherWidth: text = kIdsNarrowHookDown; break;
        case HookTrouble::kNameTaken: text = kIdsHookNameTaken; break;
        default: return;
    }
    if ((hookTroubleTold_ & bit) != 0) return;
    hookTroubleTold_ |= bit;
    ShowMessage(platform_, window_, text, kErrorBoxStyle);
}

// Out of memory, the user is not told: nothing else changes for it.
void CMausexDlg::TellRefusedRegistered() {
    try {
        for (const std::string& caption : refused_.NewlyRegistered(platform_, store_)) {
            ShowMessageNaming(platform_, window_, kIdsRefusedRegistered, caption, kErrorBoxStyle);
        }
    } catch (const std::bad_alloc&) {
    }
}

// Works without the store, unlike TellRefusedRegistered, because these windows matter before they
// have a registration.
void CMausexDlg::TellRefusedToRegister() {
    try {
        for (const std::string& caption : refused_.NewlyToRegister(platform_)) {
            ShowMessageNaming(platform_, window_, kIdsRefusedToRegister, caption, kErrorBoxStyle);
        }
    } catch (const std::bad_alloc&) {
    }
}

void CMausexDlg::RemoveHook() {
    if (!hookInstalled_) return;
    platform_.RemoveMessageHook();
    // Cleared so that a second call does nothing, as when the hook was already removed by a pause
    // and the window is then closed.
    hookInstalled_ = false;
}

// Running out of memory is told; a placement the settings file does not take is told by the
// application object with the rest of what it did not take. Either way the close goes on.
void CMausexDlg::WritePlacement() {
    try {
        const bool iconic = platform_.IsIconic(window_);
        if (!WriteMainWndPlacement(platform_, settingsPath_, iconic,
                                   iconic ? Rect{} : platform_.GetWindowRect(window_))) {
            unkept_.Note(SettingsPart::kWindowPlace);
        }
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, window_, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::SelectLastApp() {
    const Hwnd combo = lists_.Control(QM_MAIN_APP_COMBO);
    if (platform_.SendMessage(combo, kCbGetCount, 0, 0) <= 0) return;
    const int last = lists_.FindAppEntry(ReadLastApp(platform_, settingsPath_));
    lists_.SelectApp(last >= 0 ? last : 0);
}

// Only an application chosen is written: a run without one keeps the last one's name.
void CMausexDlg::WriteLastApp() {
    try {
        const Hwnd combo = lists_.Control(QM_MAIN_APP_COMBO);
        const auto index = static_cast<int>(platform_.SendMessage(combo, kCbGetCurSel, 0, 0));
        if (index < 0) return;
        if (!qm::WriteLastApp(platform_, settingsPath_,
                              platform_.GetComboEntryText(combo, index))) {
            unkept_.Note(SettingsPart::kLastApp);
        }
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, window_, kIdsMemoryError, kErrorBoxStyle);
    }
}

// AskToSave relies on the result: false stops the close and keeps the changes in memory.
bool CMausexDlg::SaveData() {
    return SaveDataShowingFailure(platform_, platform_, window_, files_, store_,
                                  {dataPath_, backupPath_}, dataFileCheck_);
}

std::intptr_t CMausexDlg::OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam) {
    return popup_.OnQueryButton(store_, wParam, lParam);
}

std::intptr_t CMausexDlg::OnShowPopup(std::uintptr_t, std::intptr_t) {
    popup_.OnShowPopup(window_);
    return 0;
}

bool CMausexDlg::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
    return popup_.OnCommand(wParam, lParam);
}

void CMausexDlg::OnSelChangeApp() {
    const AppSelection selection = lists_.OnSelChangeApp();
    // Set only while a registration dialog runs. The lists have been refilled by now, so the
    // dialog adjusts to the selection they already show.
    if (regDialog_ != nullptr) {
        regDialog_->AdjustAppSplit(selection.name, selection.nameLength, selection.matched);
    }
}

}  // namespace qm
