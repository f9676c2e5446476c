#pragma once

#include <span>
#include <string_view>

namespace qm {

// The dialog templates as data, from the same source as the Win32 resources; texts are CP932.
struct ControlTemplate {
    enum class Kind {
        kButton,
        kCheckBox,
        kSortedDropDown,
        kList,
        kLabel,
        kDropDown,
        kIcon,
        kCenteredLabel,
        kFrame,
        kTextView,
        kEdit,
        kHScrollBar,
    } kind;
    int id;
    std::string_view text;  // for an icon, its resource number in decimal
    int x, y, width, height;
};

struct DialogTemplate {
    std::string_view name;
    std::string_view caption;
    int x, y, width, height;
    bool modal;  // a popup with a modal frame rather than a window of its own
    std::span<const ControlTemplate> controls;
};

// Null for an unknown name.
const DialogTemplate* FindDialogTemplate(std::string_view name);

}  // namespace qm
