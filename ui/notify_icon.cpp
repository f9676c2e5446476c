// The icon in the notification area and its menu: the main window shown, the popups paused
// (the hook removed: no popup, no capture, every click the application's own) and resumed,
// the program ended.
#include "platform/control_messages.h"
#include "popup/owned_popup_menu.h"
#include "res/string_table.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/message_box.h"

namespace qm {

void CMausexDlg::AddNotifyIcon() {
    platform_.AddNotifyIcon(window_, NotifyIconNow(), NotifyTipNow());
}

Hicon CMausexDlg::NotifyIconNow() const {
    return paused_ && pausedIcon_ != 0 ? pausedIcon_ : icon_;
}

std::string CMausexDlg::NotifyTipNow() const {
    return paused_ ? std::string(LoadStringCp932(kIdsNotifyPausedTip)) : ProgramTitle();
}

void CMausexDlg::OnNotifyIcon(std::intptr_t mouseMessage) {
    if (mouseMessage == kWmRButtonUp) {
        ShowNotifyMenu();
    } else if (mouseMessage == kWmLButtonDblClk) {
        ShowMainWindow();
    }
}

// Where the pointer is: the icon was clicked there.
void CMausexDlg::ShowNotifyMenu() {
    const OwnedPopupMenu menu(platform_);
    if (menu.get() == 0) return;
    platform_.AppendMenu(menu.get(), kMfString, IDM_NOTIFY_SHOW,
                         LoadStringCp932(kIdsNotifyShowWindow));
    platform_.AppendMenu(menu.get(), kMfString | (paused_ ? kMfChecked : 0), IDM_NOTIFY_PAUSE,
                         LoadStringCp932(kIdsNotifyPause));
    platform_.AppendMenu(menu.get(), kMfSeparator, 0, {});
    platform_.AppendMenu(menu.get(), kMfString, IDM_NOTIFY_EXIT, LoadStringCp932(kIdsNotifyExit));
    platform_.TrackPopupMenu(menu.get(), 0, platform_.GetCursorPos(), window_);
}

void CMausexDlg::ShowMainWindow() {
    platform_.ShowWindow(window_, kSwRestore);
    platform_.BringToFront(window_);
}

void CMausexDlg::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    WatchKeys(!paused);
    if (paused) {
        RemoveHook();
    } else {
        InstallHook();
    }
    // Seen at a glance: the icon without its red button and with a pause sign, and the tip.
    platform_.ModifyNotifyIcon(window_, NotifyIconNow(), NotifyTipNow());
}

}  // namespace qm
