#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace qm {

// The controls of a dialog, reached by their identifiers.
class DialogItems {
public:
    virtual ~DialogItems() = default;
    // 0 when the dialog has no such control.
    virtual std::intptr_t SendDlgItemMessage(Hwnd dialog, int id, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // For the messages whose lParam is a text (CB_ADDSTRING, LB_ADDSTRING, WM_SETTEXT): the
    // CP932 text, converted as the backend needs.
    virtual std::intptr_t SendDlgItemText(Hwnd dialog, int id, std::uint32_t message,
                                          std::uintptr_t wParam, std::string_view text) = 0;
};

}  // namespace qm
