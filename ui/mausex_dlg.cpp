#include "ui/mausex_dlg.h"

#include <new>

#include "app/mausex_app.h"
#include "hook/private_messages.h"
#include "hook/shared_state.h"
#include "ui/about_dlg.h"
#include "ui/message_box.h"
#include "ui/option_dlg.h"
#include "ui/store_feedback.h"

namespace qm {

std::intptr_t CMausexDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam, bool& handled) {
    handled = true;
    switch (message) {
        case kWmInitDialog:
            return OnInitDialog();
        case kWmClose:
            OnClose();
            return 0;
        case kUmQueryButton:
            return OnQueryButton(wParam, lParam);
        case kUmShowPopup:
            return OnShowPopup(wParam, lParam);
        case kWmCommand:
            if (OnCommand(wParam, lParam)) return 0;
            if ((wParam & 0xFFFF) == kIdOk) {
                OnClose();
                return 0;
            }
            if ((wParam & 0xFFFF) == IDC_OPTIONS) {
                OnOption();
                return 0;
            }
            if ((wParam & 0xFFFF) == IDC_HELP) {
                OnHelp();
                return 0;
            }
            handled = false;
            return 0;
        default:
            handled = false;
            return 0;
    }
}

bool CMausexDlg::OnInitDialog() {
    platform_.HookState().g_hwndMain = m_hWnd;
    m_bHookInstalled = platform_.InstallMessageHook();
    return true;
}

void CMausexDlg::OnClose() {
    if (app_.m_pRegList->IsModified()) {
        const int answer = ShowMessage(platform_, m_hWnd, kIdsSaveQuestion,
                                       kMbYesNoCancel | kMbIconQuestion);
        if (answer == kIdCancel) return;
        if (answer == kIdYes) SaveData();
    }
    if (m_bHookInstalled) {
        platform_.RemoveMessageHook();
        m_bHookInstalled = false;
    }
    platform_.WinHelp(m_hWnd, app_.m_strHelpPath, kHelpQuit, 0);
    platform_.DestroyWindow(m_hWnd);
}

void CMausexDlg::OnOption() {
    try {
        COptionDlg dialog(app_, m_hWnd);
        dialog.DoModal();
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::OnHelp() {
    try {
        CAboutDlg dialog(app_, m_hWnd);
        dialog.DoModal();
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::SaveData() {
    SaveDataShowingFailure(platform_, m_hWnd, app_.m_files, *app_.m_pRegList,
                           {app_.m_strDataPath, app_.m_strBackupPath});
}

void CMausexDlg::ClearTarget() {
    m_pTargetReg = nullptr;
    m_hwndTarget = kNoWindow;
    m_nTargetButton = 0;
}

}  // namespace qm
