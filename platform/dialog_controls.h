#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "platform/window_handler.h"

namespace qm {

// An edit control's selection, the end exclusive.
struct EditSelection {
    std::int16_t start = 0;
    std::int16_t end = 0;
    bool operator==(const EditSelection&) const = default;
};

// The program's dialogs and their controls. The control messages without text go through
// SendMessage; edit controls are counted in bytes of their CP932 text, whatever unit the
// backend's control counts in.
class DialogControls {
public:
    virtual ~DialogControls() = default;

    // Makes the dialog from its template, owned by `owner`, which is disabled meanwhile. The
    // handler is told its window, then gets WM_INITDIALOG and every later message; commands
    // it leaves alone are the dialog manager's (Escape and the close command give IDCANCEL,
    // Enter IDOK). Returns the result given to EndDialog, -1 when no dialog could be made.
    virtual int DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) = 0;
    // Ends the loop once the current message has been handled; the window is then destroyed.
    virtual void EndDialog(Hwnd dialog, int result) = 0;

    // 0 when the dialog has no control with that identifier.
    virtual Hwnd GetDlgItem(Hwnd dialog, int id) = 0;
    virtual int GetDlgCtrlID(Hwnd control) = 0;
    // A message whose lParam is a text (CB_ADDSTRING, LB_ADDSTRING, LB_INSERTSTRING); the
    // control's answer.
    virtual std::intptr_t SendTextMessage(Hwnd control, std::uint32_t message,
                                          std::uintptr_t wParam, std::string_view text) = 0;
    // An empty sorted combobox filled with `texts`, in the order its CB_ADDSTRING gives them
    // (texts it holds equal in the order given). False when the control ran out of space; what
    // fitted stays.
    virtual bool FillSortedCombo(Hwnd combo, std::span<const std::string_view> texts) = 0;
    // The combobox's dropped list made as wide as its longest entry (never narrower than the
    // field), so that a long name is seen whole.
    virtual void FitDroppedWidth(Hwnd combo) = 0;
    // A mark between the rows of a list box where a dragged row would go: at the top of row
    // `row`, or at its bottom when `below`; -1 takes the mark away.
    virtual void ShowInsertMark(Hwnd list, int row, bool below) = 0;
    // Row `index` of a list box (LB_GETTEXTLEN, then LB_GETTEXT); empty when there is none.
    virtual std::string GetListText(Hwnd list, int index) = 0;
    // The text of entry `index` of a combobox (CB_GETLBTEXTLEN, then CB_GETLBTEXT); empty when
    // there is none.
    virtual std::string GetComboEntryText(Hwnd combo, int index) = 0;
    virtual EditSelection GetEditSel(Hwnd edit) = 0;
    // An end of -1 selects to the end of the text; positions past the end mean the end.
    virtual void SetEditSel(Hwnd edit, std::int16_t start, std::int16_t end) = 0;
};

}  // namespace qm
