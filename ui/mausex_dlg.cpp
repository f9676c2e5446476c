#include "ui/mausex_dlg.h"

#include "hook/private_messages.h"

namespace qm {

std::intptr_t CMausexDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam, bool& handled) {
    handled = true;
    switch (message) {
        case kUmQueryButton:
            return OnQueryButton(wParam, lParam);
        case kUmShowPopup:
            return OnShowPopup(wParam, lParam);
        case kWmCommand:
            handled = OnCommand(wParam, lParam);
            return 0;
        default:
            handled = false;
            return 0;
    }
}

void CMausexDlg::ClearTarget() {
    m_pTargetReg = nullptr;
    m_hwndTarget = kNoWindow;
    m_nTargetButton = 0;
}

}  // namespace qm
