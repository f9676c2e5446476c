/*
 * Turns the dialog list in res/dialogs.inc into templates in memory by giving the macros used
 * there bodies that append to vectors. A dialog macro opens a new control list and the control
 * macros add to the last one, so a dialog's line has to come before its controls. Everything is
 * built at the first lookup and lives until the program ends, so the pointers handed out stay
 * valid.
 */
#include "res/dialog_templates.h"

#include <vector>

#include "platform/types.h"
#include "res/control_ids.h"

namespace qm {

namespace {

using Kind = ControlTemplate::Kind;

struct Builder {
    std::vector<DialogTemplate> dialogs;
    // Owns the controls, as a template holds only a span of them; entry i belongs to dialogs[i].
    std::vector<std::vector<ControlTemplate>> controls;
    Builder() {
#define QM_OK kIdOk
#define QM_CANCEL kIdCancel
        // Compiled with -fexec-charset=CP932, as the string table is.
#define QM_DIALOG(name, caption, x, y, w, h) \
    controls.emplace_back();                 \
    dialogs.push_back({#name, caption, x, y, w, h, false, {}});
#define QM_MODAL_DIALOG(name, caption, x, y, w, h) \
    controls.emplace_back();                       \
    dialogs.push_back({#name, caption, x, y, w, h, true, {}});
#define QM_BUTTON(id, text, x, y, w, h) \
    controls.back().push_back({Kind::kButton, id, text, x, y, w, h});
#define QM_CHECKBOX(id, text, x, y, w, h) \
    controls.back().push_back({Kind::kCheckBox, id, text, x, y, w, h});
#define QM_SORTED_DROPDOWN(id, x, y, w, h) \
    controls.back().push_back({Kind::kSortedDropDown, id, {}, x, y, w, h});
#define QM_LIST(id, x, y, w, h) controls.back().push_back({Kind::kList, id, {}, x, y, w, h});
#define QM_LABEL(id, text, x, y, w, h) \
    controls.back().push_back({Kind::kLabel, id, text, x, y, w, h});
#define QM_DROPDOWN(id, x, y, w, h) \
    controls.back().push_back({Kind::kDropDown, id, {}, x, y, w, h});
// The icon argument becomes text without being expanded first: 2 gives "2", but a macro's name
// would give that name.
#define QM_ICON(id, icon, x, y, w, h) \
    controls.back().push_back({Kind::kIcon, id, #icon, x, y, w, h});
#define QM_CENTERED_LABEL(id, text, x, y, w, h) \
    controls.back().push_back({Kind::kCenteredLabel, id, text, x, y, w, h});
#define QM_FRAME(id, x, y, w, h) controls.back().push_back({Kind::kFrame, id, {}, x, y, w, h});
#define QM_TEXT_VIEW(id, x, y, w, h) \
    controls.back().push_back({Kind::kTextView, id, {}, x, y, w, h});
#define QM_EDIT(id, x, y, w, h) controls.back().push_back({Kind::kEdit, id, {}, x, y, w, h});
#define QM_HSCROLL(id, x, y, w, h) \
    controls.back().push_back({Kind::kHScrollBar, id, {}, x, y, w, h});
#define QM_DIALOG_END()
#include "res/dialogs.inc"
        // The spans are set only when the lists are complete: an append may move a list's storage
        // and would leave an earlier span dangling.
        for (std::size_t i = 0; i < dialogs.size(); ++i) dialogs[i].controls = controls[i];
    }
};

}  // namespace

const DialogTemplate* FindDialogTemplate(std::string_view name) {
    static const Builder templates;
    for (const DialogTemplate& dialog : templates.dialogs) {
        if (dialog.name == name) return &dialog;
    }
    return nullptr;
}

}  // namespace qm
