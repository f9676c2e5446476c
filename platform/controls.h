#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace qm {

// The controls of the program's dialogs. The messages without text go through SendMessage.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    // 0 when the dialog has no control with that identifier.
    virtual Hwnd GetDlgItem(Hwnd dialog, int id) = 0;
    virtual int GetDlgCtrlID(Hwnd control) = 0;
    // A message whose lParam is a text (CB_ADDSTRING, LB_ADDSTRING, LB_INSERTSTRING); the
    // control's answer.
    virtual std::intptr_t SendTextMessage(Hwnd control, std::uint32_t message,
                                          std::uintptr_t wParam, std::string_view text) = 0;
    // Row `index` of a list box (LB_GETTEXTLEN, then LB_GETTEXT); empty when there is none.
    virtual std::string GetListText(Hwnd list, int index) = 0;
};

}  // namespace qm
