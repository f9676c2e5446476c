// The main window's icon: a dialog has no class icon, so the window draws it when minimised.
#include "platform/control_messages.h"
#include "res/resource_ids.h"
#include "ui/mausex_dlg.h"

namespace qm {

void CMausexDlg::LoadMainIcon() {
    icon_ = platform_.LoadIcon(kIconProgram);
    pausedIcon_ = platform_.LoadIcon(kIconPaused);
    platform_.SetWindowIcon(window_, icon_);
}

void CMausexDlg::DestroyMainIcon() {
    if (pausedIcon_ != 0) platform_.DestroyIcon(pausedIcon_);
    pausedIcon_ = 0;
    if (icon_ == 0) return;
    platform_.SetWindowIcon(window_, 0);
    platform_.DestroyIcon(icon_);
    icon_ = 0;
}

bool CMausexDlg::OnPaint() {
    if (!platform_.IsIconic(window_)) return false;
    const Hdc dc = platform_.BeginPaint(window_);
    platform_.DefWindowProc(window_, kWmIconEraseBkgnd, dc, 0);
    platform_.SetMapMode(dc, kMmText);
    platform_.DrawIcon(dc, 0, 0, icon_);
    platform_.EndPaint(window_, dc);
    return true;
}

bool CMausexDlg::OnEraseBkgnd() { return platform_.IsIconic(window_); }

}  // namespace qm
