#include "ui/mausex_dlg.h"

#include <new>

#include "hook/private_messages.h"
#include "ui/message_box.h"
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
    if (store_.IsModified()) {
        const int answer = ShowMessage(platform_, m_hWnd, kIdsSaveQuestion,
                                       kMbYesNoCancel | kMbIconQuestion);
        if (answer == kIdCancel) return;
        if (answer == kIdYes) SaveData();
    }
    if (m_bHookInstalled) {
        platform_.RemoveMessageHook();
        m_bHookInstalled = false;
    }
    platform_.DestroyWindow(m_hWnd);
}

void CMausexDlg::SaveData() {
    SaveDataShowingFailure(platform_, m_hWnd, files_, store_, {dataPath_, backupPath_});
}

std::intptr_t CMausexDlg::OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam) {
    try {
        return m_popup.OnQueryButton(store_, wParam, lParam);
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
        return 0;
    }
}

std::intptr_t CMausexDlg::OnShowPopup(std::uintptr_t, std::intptr_t lParam) {
    m_popup.OnShowPopup(lParam, m_hWnd);
    return 0;
}

bool CMausexDlg::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
    return m_popup.OnCommand(wParam, lParam);
}

}  // namespace qm
