#include "ui/menu_reg_dlg.h"

#include <new>

#include "platform/control_messages.h"
#include "platform/edit_messages.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/window_places.h"
#include "store/chord_names.h"
#include "text/text_limits.h"
#include "ui/cp932_steps.h"
#include "ui/message_box.h"
#include "ui/reg_proposal.h"

namespace qm {

void CMenuRegDlg::EditItem(const EditedItem& item) {
    editMode_ = 1;
    caption_ = item.caption;
    editTitle_ = item.title;
    commandId_ = item.commandId;
    caughtChord_ = item.chord;
}

int CMenuRegDlg::DoModal() { return controls_.DoModal("MenuRegDlg", owner_, *this); }

void CMenuRegDlg::SetAppSelection(EditSelection selection) {
    appSelStart_ = selection.start;
    appSelEnd_ = selection.end;
}

std::intptr_t CMenuRegDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam, bool& handled) {
    // A std::bad_alloc from a handler, such as an edit's text being read, ends here in one message
    // box and does not leave the window procedure.
    return DispatchTellingMemoryErrors(feedback_, window_, handled,
                                       [&] { return Dispatch(message, wParam, lParam, handled); });
}

std::intptr_t CMenuRegDlg::Dispatch(std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam, bool& handled) {
    handled = true;
    switch (message) {
        case kWmInitDialog: return OnInitDialog();
        case kWmClose: OnClose(kIdOk); return 0;
        case kWmHScroll:
            OnHScroll(static_cast<std::uint16_t>(wParam & 0xFFFF), static_cast<Hwnd>(lParam));
            return 0;
        case kWmCommand: break;
        default: handled = false; return 0;
    }
    const int id = static_cast<int>(wParam & 0xFFFF);
    const auto code = static_cast<std::uint16_t>((wParam >> 16) & 0xFFFF);
    if (id == QM_REG_APP_EDIT && code == kEnSetFocus) {
        OnAppSetFocus();
    } else if (id == QM_REG_APP_EDIT && code == kEnKillFocus) {
        OnAppKillFocus();
    } else if (id == QM_REG_TITLE_EDIT && code == kEnSetFocus) {
        OnTitleSetFocus();
    } else if (id == QM_REG_TITLE_EDIT && code == kEnKillFocus) {
        OnTitleKillFocus();
    } else if (id == QM_REG_NAME_CHOICE && code == kCbnSelChange) {
        OnSelChangeNameChoice();
    } else if (id == QM_REG_REGISTER_RIGHT && code == kBnClicked) {
        Register(kRightButton);
    } else if (id == QM_REG_REGISTER_MIDDLE && code == kBnClicked) {
        Register(kMiddleButton);
    } else if (id == kIdOk || id == kIdCancel) {  // "終了" or Enter, and Escape
        OnClose(id);
    } else {
        handled = false;
    }
    return 0;
}

bool CMenuRegDlg::OnInitDialog() {
    PlaceNextToOwner();
    ShowHint();
    hint_ = windows_.GetWindowText(Item(QM_REG_HINT), kHintBytes);
    if (editMode_ == 0) return true;
    windows_.SetWindowText(window_, caption_);
    const Hwnd appEdit = Item(QM_REG_APP_EDIT);
    windows_.SetWindowText(appEdit, host_.AppText());
    controls_.SetEditSel(appEdit, appSelStart_, appSelEnd_);
    const Hwnd titleEdit = Item(QM_REG_TITLE_EDIT);
    windows_.SetWindowText(titleEdit, editTitle_);
    controls_.SetEditSel(titleEdit, titleSelStart_, titleSelEnd_);
    NoteGivenTexts();
    editMode_ = 0;
    return true;
}

void CMenuRegDlg::ShowHint() {
    const Hwnd hint = Item(QM_REG_HINT);
    if (editMode_ != 0) {
        windows_.SetWindowText(hint, LoadStringCp932(kIdsEditItemHint));
    } else if (paused_) {
        windows_.SetWindowText(hint, LoadStringCp932(kIdsCapturePaused));
    } else if (!options_.ExcludedPrograms().empty()) {
        windows_.SetWindowText(hint, windows_.GetWindowText(hint, kHintBytes) + "\n" +
                                         std::string(LoadStringCp932(kIdsCaptureNotExcluded)));
    }
}

void CMenuRegDlg::TakeForegroundWindow(Hwnd topLevel) {
    const bool menuBar = targets_.HasMenuBar(topLevel);
    windows_.SetWindowText(Item(QM_REG_HINT),
                           menuBar ? hint_ : std::string(LoadStringCp932(kIdsNoMenuBar)));
}

void CMenuRegDlg::NoteGivenTexts() {
    givenApp_ = windows_.GetWindowText(Item(QM_REG_APP_EDIT), kMaxTextBytes);
    givenTitle_ = windows_.GetWindowText(Item(QM_REG_TITLE_EDIT), kMaxTextBytes);
}

bool CMenuRegDlg::TypedTextUnregistered() {
    return windows_.GetWindowText(Item(QM_REG_APP_EDIT), kMaxTextBytes) != givenApp_ ||
           windows_.GetWindowText(Item(QM_REG_TITLE_EDIT), kMaxTextBytes) != givenTitle_;
}

// Over the main window it would hide the lists where what it registers shows up.
void CMenuRegDlg::PlaceNextToOwner() {
    const Rect placed = NextToOwner(windows_.GetWindowRect(window_), windows_.GetWindowRect(owner_),
                                    windows_.GetWorkAreas());
    windows_.SetWindowPos(window_, placed.left, placed.top, kSwpNoSize | kSwpNoZOrder);
}

void CMenuRegDlg::OnClose(int result) {
    if (TypedTextUnregistered() && Ask(kIdsDiscardTypedQuestion) != kIdOk) return;
    controls_.EndDialog(window_, result);
}

// Writes through references to one of the two member pairs, so both edits share the same saving
// code.
void CMenuRegDlg::SaveSelection(int editId, std::int16_t& start, std::int16_t& end) {
    const EditSelection selection = controls_.GetEditSel(Item(editId));
    start = selection.start;
    end = selection.end;
}

void CMenuRegDlg::OnAppKillFocus() { SaveSelection(QM_REG_APP_EDIT, appSelStart_, appSelEnd_); }

void CMenuRegDlg::OnAppSetFocus() {
    controls_.SetEditSel(Item(QM_REG_APP_EDIT), appSelStart_, appSelEnd_);
}

void CMenuRegDlg::OnTitleKillFocus() {
    SaveSelection(QM_REG_TITLE_EDIT, titleSelStart_, titleSelEnd_);
}

void CMenuRegDlg::OnTitleSetFocus() {
    controls_.SetEditSel(Item(QM_REG_TITLE_EDIT), titleSelStart_, titleSelEnd_);
}

// Moves the end of the selected part by one character, with the start fixed at 0. With "Edit"
// selected from 0 to 4, a step left gives 0 to 3. The offsets count bytes of the text, so the step
// functions are given the text to find where a character begins.
void CMenuRegDlg::OnHScroll(std::uint16_t nSBCode, Hwnd scrollBar) {
    int editId = 0;
    std::int16_t* start = nullptr;
    std::int16_t* end = nullptr;
    switch (controls_.GetDlgCtrlID(scrollBar)) {
        case QM_REG_APP_SPIN:
            editId = QM_REG_APP_EDIT;
            start = &appSelStart_;
            end = &appSelEnd_;
            break;
        case QM_REG_TITLE_SPIN:
            editId = QM_REG_TITLE_EDIT;
            start = &titleSelStart_;
            end = &titleSelEnd_;
            break;
        // Past this switch both pointers are set, as a scroll bar that belongs to neither edit
        // leaves here.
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
        // Windows also sends an end-of-scroll code after a click on an arrow; it must not move the
        // end a second time.
        return;
    }
    *start = 0;
    *end = to;
    controls_.SetEditSel(edit, 0, to);
    // The saved pair has to be updated before this call: gaining the focus runs the set-focus
    // handler, which would put an old pair back and undo the step.
    windows_.SetFocus(edit);
}

void CMenuRegDlg::AdjustAppSplit(std::string_view comboText, int n, bool matched) {
    const Hwnd appEdit = Item(QM_REG_APP_EDIT);
    const AppSplitProposal proposal =
        ProposeAppSplit(windows_.GetWindowText(appEdit, kMaxTextBytes), comboText, n, matched);
    if (proposal.clearEdits) {
        windows_.SetWindowText(appEdit, "");
        windows_.SetWindowText(Item(QM_REG_TITLE_EDIT), "");
        NoteGivenTexts();
        return;
    }
    appSelStart_ = 0;
    appSelEnd_ = proposal.end;
    controls_.SetEditSel(appEdit, 0, proposal.end);
}

void CMenuRegDlg::TakeCaughtCommand(Hwnd window, std::uint16_t id) {
    commandId_ = id;
    caughtChord_.reset();
    const std::string title = targets_.GetMenuString(window, commandId_, kMaxTextBytes);
    TakeCaughtItem(window, title, TitleSplitPoint(title));
}

void CMenuRegDlg::TakeCaughtChord(Hwnd window, KeyChord chord) {
    commandId_ = 0;
    caughtChord_ = chord;
    const std::string title = ChordName(chord);
    TakeCaughtItem(window, title, static_cast<std::int16_t>(title.size()));
}

// Activating a dialog selects the text of its focused edit, so it comes first.
void CMenuRegDlg::TakeCaughtItem(Hwnd window, const std::string& title, std::int16_t titleEnd) {
    windows_.BringToFront(window_);
    caught_ = {windows_.GetWindowText(window, kMaxTextBytes), windows_.HasCp932Caption(window),
               windows_.GetProgramFile(window)};
    const Hwnd titleEdit = Item(QM_REG_TITLE_EDIT);
    windows_.SetWindowText(titleEdit, title);
    titleSelStart_ = 0;
    titleSelEnd_ = titleEnd;
    controls_.SetEditSel(titleEdit, 0, titleSelEnd_);

    const Hwnd choice = Item(QM_REG_NAME_CHOICE);
    messages_.SendMessage(choice, kCbResetContent, 0, 0);
    AddChoiceRow(
        LoadStringCp932(caught_.captionIsCp932 ? kIdsNameByCaption : kIdsNameByCaptionBeyondCp932));
    if (!caught_.programFile.empty()) {
        AddChoiceRow(std::string(LoadStringCp932(kIdsNameByProgram)) + caught_.programFile);
    }
    const NameProposal proposal = ChooseNameProposal(store_, caught_);
    messages_.SendMessage(choice, kCbSetCurSel, static_cast<std::uintptr_t>(proposal), 0);
    ProposeName(proposal);
    windows_.SetFocus(Item(QM_REG_APP_EDIT));
    NoteGivenTexts();
}

void CMenuRegDlg::AddChoiceRow(std::string_view text) {
    if (controls_.SendTextMessage(Item(QM_REG_NAME_CHOICE), kCbAddString, 0, text) == kCbErrSpace) {
        throw std::bad_alloc();
    }
}

void CMenuRegDlg::OnSelChangeNameChoice() {
    // Without a selected row the answer is negative, so neither name is proposed and the edit
    // keeps its text.
    const std::intptr_t row = messages_.SendMessage(Item(QM_REG_NAME_CHOICE), kCbGetCurSel, 0, 0);
    if (row == 0) ProposeName(NameProposal::kCaption);
    if (row == 1) ProposeName(NameProposal::kProgramFile);
}

void CMenuRegDlg::ProposeName(NameProposal choice) {
    const Hwnd appEdit = Item(QM_REG_APP_EDIT);
    if (choice == NameProposal::kCaption) {
        windows_.SetWindowText(appEdit, caught_.caption);
        host_.SelectAppForCaption(caught_.caption);
        givenApp_ = caught_.caption;
        return;
    }
    // A registration of the program under another case keeps its spelling.
    int index = 0;
    const bool registered = store_.FindAppForProgram(caught_.programFile, index);
    const std::string name = registered ? store_.GetAt(index)->GetName() : caught_.programFile;
    windows_.SetWindowText(appEdit, name);
    host_.SelectApp(registered ? host_.FindAppEntry(name) : -1);
    givenApp_ = name;
}

}  // namespace qm
