// Capture mode: the menu registration button runs the registration dialog while the hook
// catches menu commands, and each caught command is put into the dialog.
#include <new>

#include "ui/app_combo.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/menu_reg_dlg.h"
#include "ui/message_box.h"
#include "ui/reg_proposal.h"
#include "ui/scope_exit.h"
#include "ui/text_limits.h"

namespace qm {

void CMausexDlg::OnMenuRegister() {
    CMenuRegDlg dialog(platform_, *this, store_);
    m_pRegDlg = &dialog;
    platform_.HookState().g_bCaptureMode = 1;
    const ScopeExit end([this] {
        platform_.HookState().g_bCaptureMode = 0;
        m_pRegDlg = nullptr;
    });
    dialog.DoModal();
}

std::intptr_t CMausexDlg::OnMenuCaptured(std::uintptr_t wParam, std::intptr_t lParam) {
    // A command caught just before a capture run ended may arrive after it, even while the
    // dialog runs again for editing.
    if (m_pRegDlg == nullptr || platform_.HookState().g_bCaptureMode == 0) return 0;
    const auto window = static_cast<Hwnd>(wParam);
    // The program's own windows are no application to register.
    if (platform_.BelongsToThisProgram(window)) return 0;
    CMenuRegDlg& dialog = *m_pRegDlg;
    try {
        // Activating a dialog selects the text of its focused edit, so it comes first.
        platform_.BringToFront(dialog.m_hWnd);
        const std::string caption = platform_.GetWindowText(window, kMaxTextBytes);
        platform_.SetWindowText(dialog.Item(IDC_APP_EDIT), caption);
        dialog.m_nCommandID = static_cast<std::uint16_t>(lParam & 0xFFFF);
        const std::string title =
            platform_.GetMenuString(window, dialog.m_nCommandID, kMaxTextBytes);
        const Hwnd titleEdit = dialog.Item(IDC_TITLE_EDIT);
        platform_.SetWindowText(titleEdit, title);
        dialog.m_nTitleSelStart = 0;
        dialog.m_nTitleSelEnd = TitleSplitPoint(title);
        platform_.SetEditSel(titleEdit, 0, dialog.m_nTitleSelEnd);
        SelectAppForCaption(caption);
        platform_.SetFocus(dialog.Item(IDC_APP_EDIT));
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
    return 0;
}

void CMausexDlg::SelectAppForCaption(std::string_view caption) {
    try {
        SelectApp(FindComboEntryForCaption(platform_, platform_,
                                           platform_.GetDlgItem(m_hWnd, IDC_APP_COMBO), caption));
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

}  // namespace qm
