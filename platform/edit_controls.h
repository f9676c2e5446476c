#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace qm {

// An edit control's selection, the end exclusive.
struct EditSelection {
    std::int16_t start = 0;
    std::int16_t end = 0;
    bool operator==(const EditSelection&) const = default;
};

// Edit controls counted in bytes of their CP932 text, whatever unit the backend's control
// counts in, and the texts of windows.
class EditControls {
public:
    virtual ~EditControls() = default;
    virtual EditSelection GetEditSel(Hwnd edit) = 0;
    // An end of -1 selects to the end of the text; positions past the end mean the end.
    virtual void SetEditSel(Hwnd edit, std::int16_t start, std::int16_t end) = 0;
    // A window's caption, or an edit control's text.
    virtual void SetWindowText(Hwnd window, std::string_view text) = 0;
};

}  // namespace qm
