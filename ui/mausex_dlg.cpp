#include "ui/mausex_dlg.h"

#include <new>

#include "app/mausex_app.h"
#include "app/platform_data_file_ui.h"
#include "app/settings_file.h"
#include "hook/private_messages.h"
#include "hook/shared_state.h"
#include "store/data_file.h"
#include "ui/message_box.h"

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
    try {
        platform_.HookState().g_hwndMain = m_hWnd;
        m_bHookInstalled = platform_.InstallMessageHook();
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
        return false;
    }
}

void CMausexDlg::OnClose() {
    if (!AskToSave()) return;
    RemoveHook();
    // The lists get their own window procedure back here, the right list first.
    WritePlacement();
    // The icon is destroyed here; then the help viewer is told to let go of the help file.
    platform_.DestroyWindow(m_hWnd);
}

void CMausexDlg::AbandonStartup() {
    RemoveHook();
    // The lists get their own window procedure back here, as at a close.
    if (m_hWnd != kNoWindow) platform_.DestroyWindow(m_hWnd);
}

bool CMausexDlg::AskToSave() {
    try {
        if (!app_.m_pRegList->IsModified()) return true;
        const int answer = ShowMessage(platform_, m_hWnd, kIdsSaveQuestion,
                                       kMbYesNoCancel | kMbIconQuestion);
        if (answer == kIdCancel) return false;
        if (answer == kIdYes) SaveData();
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
    return true;
}

void CMausexDlg::RemoveHook() {
    if (!m_bHookInstalled) return;
    platform_.RemoveMessageHook();
    m_bHookInstalled = false;
}

// A placement that cannot be written is told, and the close goes on: the window must go.
void CMausexDlg::WritePlacement() {
    try {
        const bool iconic = platform_.IsIconic(m_hWnd);
        WriteMainWndPlacement(platform_, app_.m_strSettingsPath, iconic,
                              iconic ? Rect{} : platform_.GetWindowRect(m_hWnd));
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::SaveData() {
    PlatformDataFileUi ui(platform_);
    qm::SaveData(*app_.m_pRegList, {app_.m_strDataPath, app_.m_strBackupPath}, app_.m_files, ui,
                 m_hWnd);
}

void CMausexDlg::ClearTarget() {
    m_pTargetReg = nullptr;
    m_hwndTarget = kNoWindow;
    m_nTargetButton = 0;
}

}  // namespace qm
