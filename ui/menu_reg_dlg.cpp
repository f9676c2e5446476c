#include "ui/menu_reg_dlg.h"

#include <new>

#include "platform/control_messages.h"
#include "platform/edit_messages.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "ui/cp932_steps.h"
#include "ui/message_box.h"
#include "ui/reg_proposal.h"
#include "ui/text_limits.h"

namespace qm {

void CMenuRegDlg::EditItem(const EditedItem& item) {
    m_bEditMode = 1;
    m_strCaption = item.caption;
    m_nCommandID = item.commandId;
    m_nEditIndex = item.index;
    m_nEditList = item.list;
}

int CMenuRegDlg::DoModal() { return controls_.DoModal("MenuRegDlg", owner_, *this); }

void CMenuRegDlg::SetAppSelection(EditSelection selection) {
    m_nAppSelStart = selection.start;
    m_nAppSelEnd = selection.end;
}

// Running out of memory in any handler is told in a box owned by the dialog.
std::intptr_t CMenuRegDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam, bool& handled) {
    try {
        return Dispatch(message, wParam, lParam, handled);
    } catch (const std::bad_alloc&) {
        handled = true;
        ShowMessage(feedback_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
        return 0;
    }
}

std::intptr_t CMenuRegDlg::Dispatch(std::uint32_t message, std::uintptr_t wParam,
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
    } else if (id == IDC_NAME_CHOICE && code == kCbnSelChange) {
        OnSelChangeNameChoice();
    } else if (id == IDC_REGISTER_RIGHT && code == kBnClicked) {
        Register(kRightButton);
    } else if (id == IDC_REGISTER_MIDDLE && code == kBnClicked) {
        Register(kMiddleButton);
    } else if (id == kIdOk || id == kIdCancel) {  // "終了" or Enter, and Escape
        controls_.EndDialog(m_hWnd, id);
    } else {
        handled = false;
    }
    return 0;
}

bool CMenuRegDlg::OnInitDialog() {
    if (m_bEditMode == 0) return true;
    windows_.SetWindowText(m_hWnd, m_strCaption);
    const Hwnd appEdit = Item(IDC_APP_EDIT);
    windows_.SetWindowText(appEdit, host_.AppText());
    controls_.SetEditSel(appEdit, m_nAppSelStart, m_nAppSelEnd);
    const Hwnd titleEdit = Item(IDC_TITLE_EDIT);
    windows_.SetWindowText(titleEdit, host_.RowText(m_nEditList, m_nEditIndex));
    controls_.SetEditSel(titleEdit, m_nTitleSelStart, m_nTitleSelEnd);
    m_bEditMode = 0;
    return true;
}

void CMenuRegDlg::OnClose() { controls_.EndDialog(m_hWnd, kIdOk); }

void CMenuRegDlg::SaveSelection(int editId, std::int16_t& start, std::int16_t& end) {
    const EditSelection selection = controls_.GetEditSel(Item(editId));
    start = selection.start;
    end = selection.end;
}

void CMenuRegDlg::OnAppKillFocus() { SaveSelection(IDC_APP_EDIT, m_nAppSelStart, m_nAppSelEnd); }

void CMenuRegDlg::OnAppSetFocus() {
    controls_.SetEditSel(Item(IDC_APP_EDIT), m_nAppSelStart, m_nAppSelEnd);
}

void CMenuRegDlg::OnTitleKillFocus() {
    SaveSelection(IDC_TITLE_EDIT, m_nTitleSelStart, m_nTitleSelEnd);
}

void CMenuRegDlg::OnTitleSetFocus() {
    controls_.SetEditSel(Item(IDC_TITLE_EDIT), m_nTitleSelStart, m_nTitleSelEnd);
}

void CMenuRegDlg::OnHScroll(std::uint16_t nSBCode, Hwnd scrollBar) {
    int editId = 0;
    std::int16_t* start = nullptr;
    std::int16_t* end = nullptr;
    switch (controls_.GetDlgCtrlID(scrollBar)) {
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
    const std::int16_t from = controls_.GetEditSel(edit).end;
    const std::string text = windows_.GetWindowText(edit, kMaxTextBytes);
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
    controls_.SetEditSel(edit, 0, to);
    windows_.SetFocus(edit);
}

void CMenuRegDlg::AdjustAppSplit(std::string_view comboText, int n, bool matched) {
    const Hwnd appEdit = Item(IDC_APP_EDIT);
    const AppSplitProposal proposal =
        ProposeAppSplit(windows_.GetWindowText(appEdit, kMaxTextBytes), comboText, n, matched);
    if (proposal.clearEdits) {
        windows_.SetWindowText(appEdit, "");
        windows_.SetWindowText(Item(IDC_TITLE_EDIT), "");
        return;
    }
    m_nAppSelStart = 0;
    m_nAppSelEnd = proposal.end;
    controls_.SetEditSel(appEdit, 0, proposal.end);
}

// Activating a dialog selects the text of its focused edit, so it comes first.
void CMenuRegDlg::TakeCaughtCommand(Hwnd window, std::uint16_t id) {
    windows_.BringToFront(m_hWnd);
    m_caught = {windows_.GetWindowText(window, kMaxTextBytes), windows_.HasCp932Caption(window),
                windows_.GetProgramFile(window)};
    m_nCommandID = id;
    const std::string title = targets_.GetMenuString(window, m_nCommandID, kMaxTextBytes);
    const Hwnd titleEdit = Item(IDC_TITLE_EDIT);
    windows_.SetWindowText(titleEdit, title);
    m_nTitleSelStart = 0;
    m_nTitleSelEnd = TitleSplitPoint(title);
    controls_.SetEditSel(titleEdit, 0, m_nTitleSelEnd);

    const Hwnd choice = Item(IDC_NAME_CHOICE);
    messages_.SendMessage(choice, kCbResetContent, 0, 0);
    AddChoiceRow(LoadStringCp932(m_caught.captionIsCp932 ? kIdsNameByCaption
                                                         : kIdsNameByCaptionBeyondCp932));
    if (!m_caught.programFile.empty()) {
        AddChoiceRow(std::string(LoadStringCp932(kIdsNameByProgram)) + m_caught.programFile);
    }
    const NameProposal proposal = ChooseNameProposal(store_, m_caught);
    messages_.SendMessage(choice, kCbSetCurSel, static_cast<std::uintptr_t>(proposal), 0);
    ProposeName(proposal);
    windows_.SetFocus(Item(IDC_APP_EDIT));
}

void CMenuRegDlg::AddChoiceRow(std::string_view text) {
    if (controls_.SendTextMessage(Item(IDC_NAME_CHOICE), kCbAddString, 0, text) == kCbErrSpace) {
        throw std::bad_alloc();
    }
}

void CMenuRegDlg::OnSelChangeNameChoice() {
    const std::intptr_t row = messages_.SendMessage(Item(IDC_NAME_CHOICE), kCbGetCurSel, 0, 0);
    if (row == 0) ProposeName(NameProposal::kCaption);
    if (row == 1) ProposeName(NameProposal::kProgramFile);
}

void CMenuRegDlg::ProposeName(NameProposal choice) {
    const Hwnd appEdit = Item(IDC_APP_EDIT);
    if (choice == NameProposal::kCaption) {
        windows_.SetWindowText(appEdit, m_caught.caption);
        host_.SelectAppForCaption(m_caught.caption);
        return;
    }
    // A registration of the program under another case keeps its spelling.
    int index = 0;
    const bool registered = store_.FindAppForProgram(m_caught.programFile, index);
    const std::string name = registered ? store_.GetAt(index)->m_strName : m_caught.programFile;
    windows_.SetWindowText(appEdit, name);
    host_.SelectApp(registered ? host_.FindAppEntry(name) : -1);
}

}  // namespace qm
