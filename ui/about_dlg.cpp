#include "ui/about_dlg.h"

#include "platform/messages.h"
#include "ui/message_box.h"

namespace qm {

std::intptr_t CAboutDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t,
                                    bool& handled) {
    return DispatchTellingMemoryErrors(feedback_, window_, handled,
                                       [&] { return Dispatch(message, wParam, handled); });
}

std::intptr_t CAboutDlg::Dispatch(std::uint32_t message, std::uintptr_t wParam, bool& handled) {
    handled = true;
    if (message == kWmInitDialog) return 1;
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (message == kWmCommand && id == QM_ABOUT_HELP) {
        OnAboutHelp();
    } else if (message == kWmCommand && (id == kIdOk || id == kIdCancel)) {
        controls_.EndDialog(window_, id);
    } else {
        handled = false;
    }
    return 0;
}

// The help viewer belongs to the main window, so it stays when this dialog has gone.
void CAboutDlg::OnAboutHelp() {
    feedback_.WinHelp(parent_, helpPath_, kHelpIndex, 0);
    controls_.EndDialog(window_, kIdOk);
}

}  // namespace qm
