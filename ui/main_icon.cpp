// The main window's icon: a dialog has no class icon, so the window draws it when minimised.
#include "platform/control_messages.h"
#include "res/resource_ids.h"
#include "ui/mausex_dlg.h"

namespace qm {

void CMausexDlg::LoadMainIcon() {
    m_hIcon = platform_.LoadIcon(kIconProgram);
    platform_.SetWindowIcon(m_hWnd, m_hIcon);
}

void CMausexDlg::DestroyMainIcon() {
    if (m_hIcon == 0) return;
    platform_.SetWindowIcon(m_hWnd, 0);
    platform_.DestroyIcon(m_hIcon);
    m_hIcon = 0;
}

bool CMausexDlg::OnPaint() {
    if (!platform_.IsIconic(m_hWnd)) return false;
    const Hdc dc = platform_.BeginPaint(m_hWnd);
    platform_.DefWindowProc(m_hWnd, kWmIconEraseBkgnd, dc, 0);
    platform_.SetMapMode(dc, kMmText);
    platform_.DrawIcon(dc, 0, 0, m_hIcon);
    platform_.EndPaint(m_hWnd, dc);
    return true;
}

bool CMausexDlg::OnEraseBkgnd() { return platform_.IsIconic(m_hWnd); }

}  // namespace qm
