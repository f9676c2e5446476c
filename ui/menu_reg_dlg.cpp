#include "ui/menu_reg_dlg.h"

#include <new>

#include "platform/control_messages.h"
#include "platform/edit_messages.h"
#include "res/string_ids.h"
#include "ui/control_ids.h"
#include "ui/cp932_steps.h"
#include "ui/mausex_dlg.h"
#include "ui/message_box.h"
#include "ui/reg_proposal.h"
#include "ui/text_limits.h"

namespace qm {

int CMenuRegDlg::DoModal() { return platform_.DoModal("MenuRegDlg", parent_.m_hWnd, *this); }

std::intptr_t CMenuRegDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam, bool& handled) {
    handled = true;
    switch (message) {
        case kWmInitDialog: return OnInitDialog();
        case kWmClose: OnClose(); return 0;
        case kWmHScroll:
            OnHScroll(static_cast<std::uint16_t>(wParam & 0xFFFF), static_cast<Hwnd>(lParam));
            return 0;
        case kWmCommand: break;
        default: handled = false; return 0;
    }
    const int id = static_cast<int>(wParam & 0xFFFF);
    const auto code = static_cast<std::uint16_t>((wParam >> 16) & 0xFFFF);
    if (id == IDC_APP_EDIT && code == kEnSetFocus) {
        OnAppSetFocus();
    } else if (id == IDC_APP_EDIT && code == kEnKillFocus) {
        OnAppKillFocus();
    } else if (id == IDC_TITLE_EDIT && code == kEnSetFocus) {
        OnTitleSetFocus();
    } else if (id == IDC_TITLE_EDIT && code == kEnKillFocus) {
        OnTitleKillFocus();
    } else if (id == IDC_REGISTER_RIGHT && code == kBnClicked) {
        Register(kRightButton);
    } else if (id == IDC_REGISTER_MIDDLE && code == kBnClicked) {
        Register(kMiddleButton);
    } else if (id == kIdOk || id == kIdCancel) {  // "終了" or Enter, and Escape
        platform_.EndDialog(m_hWnd, id);
    } else {
        handled = false;
    }
    return 0;
}

bool CMenuRegDlg::OnInitDialog() {
    if (m_bEditMode == 0) return true;
    try {
        platform_.SetWindowText(m_hWnd, m_strCaption);
        const Hwnd appEdit = Item(IDC_APP_EDIT);
        platform_.SetWindowText(
            appEdit, platform_.GetWindowText(platform_.GetDlgItem(parent_.m_hWnd, IDC_APP_COMBO),
                                             kMaxTextBytes));
        platform_.SetEditSel(appEdit, m_nAppSelStart, m_nAppSelEnd);
        const Hwnd titleEdit = Item(IDC_TITLE_EDIT);
        platform_.SetWindowText(
            titleEdit,
            platform_.GetListText(platform_.GetDlgItem(parent_.m_hWnd, m_nEditList), m_nEditIndex));
        platform_.SetEditSel(titleEdit, m_nTitleSelStart, m_nTitleSelEnd);
        m_bEditMode = 0;
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
        return false;
    }
    return true;
}

void CMenuRegDlg::OnClose() { platform_.EndDialog(m_hWnd, kIdOk); }

void CMenuRegDlg::SaveSelection(int editId, std::int16_t& start, std::int16_t& end) {
    const EditSelection selection = platform_.GetEditSel(Item(editId));
    start = selection.start;
    end = selection.end;
}

void CMenuRegDlg::OnAppKillFocus() { SaveSelection(IDC_APP_EDIT, m_nAppSelStart, m_nAppSelEnd); }

void CMenuRegDlg::OnAppSetFocus() {
    platform_.SetEditSel(Item(IDC_APP_EDIT), m_nAppSelStart, m_nAppSelEnd);
}

void CMenuRegDlg::OnTitleKillFocus() {
    SaveSelection(IDC_TITLE_EDIT, m_nTitleSelStart, m_nTitleSelEnd);
}

void CMenuRegDlg::OnTitleSetFocus() {
    platform_.SetEditSel(Item(IDC_TITLE_EDIT), m_nTitleSelStart, m_nTitleSelEnd);
}

void CMenuRegDlg::OnHScroll(std::uint16_t nSBCode, Hwnd scrollBar) {
    int editId = 0;
    std::int16_t* start = nullptr;
    std::int16_t* end = nullptr;
    switch (platform_.GetDlgCtrlID(scrollBar)) {
        case IDC_APP_SPIN:
            editId = IDC_APP_EDIT;
            start = &m_nAppSelStart;
            end = &m_nAppSelEnd;
            break;
        case IDC_TITLE_SPIN:
            editId = IDC_TITLE_EDIT;
            start = &m_nTitleSelStart;
            end = &m_nTitleSelEnd;
            break;
        default: return;
    }
    const Hwnd edit = Item(editId);
    const std::int16_t from = platform_.GetEditSel(edit).end;
    const std::string text = platform_.GetWindowText(edit, kMaxTextBytes);
    std::int16_t to = 0;
    if (nSBCode == kSbLineLeft) {
        to = PrevCharPos(from, text);
    } else if (nSBCode == kSbLineRight) {
        to = NextCharPos(from, text);
    } else {
        return;
    }
    *start = 0;
    *end = to;
    platform_.SetEditSel(edit, 0, to);
    platform_.SetFocus(edit);
}

void CMenuRegDlg::AdjustAppSplit(std::string_view comboText, int n, bool matched) {
    const Hwnd appEdit = Item(IDC_APP_EDIT);
    const AppSplitProposal proposal =
        ProposeAppSplit(platform_.GetWindowText(appEdit, kMaxTextBytes), comboText, n, matched);
    if (proposal.clearEdits) {
        platform_.SetWindowText(appEdit, "");
        platform_.SetWindowText(Item(IDC_TITLE_EDIT), "");
        return;
    }
    m_nAppSelStart = 0;
    m_nAppSelEnd = proposal.end;
    platform_.SetEditSel(appEdit, 0, proposal.end);
}

}  // namespace qm
