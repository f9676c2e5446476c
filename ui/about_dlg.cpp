#include "ui/about_dlg.h"

#include "app/mausex_app.h"

namespace qm {

int CAboutDlg::DoModal() { return app_.m_platform.DoModal("AboutDlg", parent_, *this); }

std::intptr_t CAboutDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t, bool& handled) {
    handled = true;
    if (message == kWmInitDialog) return 1;
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (message == kWmCommand && id == IDC_ABOUT_HELP) {
        OnAboutHelp();
    } else if (message == kWmCommand && (id == kIdOk || id == kIdCancel)) {
        app_.m_platform.EndDialog(m_hWnd, id);
    } else {
        handled = false;
    }
    return 0;
}

// The help viewer belongs to the main window, so it stays when this dialog has gone.
void CAboutDlg::OnAboutHelp() {
    app_.m_platform.WinHelp(parent_, app_.m_strHelpPath, kHelpIndex, 0);
    app_.m_platform.EndDialog(m_hWnd, kIdOk);
}

}  // namespace qm
