/*
 * Answers a dialog's control messages from plain records of text, rows and selection kept per
 * dialog window and control id. Create fills the records from a template, Send looks one up
 * through Find and reads or changes it, and Forget drops a dialog's records.
 */
#include "platform/sim/sim_dialog_controls.h"

#include "platform/control_messages.h"

namespace qm::sim {

void SimDialogControls::Create(Hwnd dialog, const DialogTemplate& dialogTemplate) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Several controls may share the id -1, so it cannot serve as a key, and Send never
        // reaches them.
        if (control.id == -1) continue;
        controls_[{dialog, control.id}] = {control.kind, std::string(control.text), {}, -1};
    }
}

void SimDialogControls::Forget(Hwnd dialog) {
    std::erase_if(controls_, [dialog](const auto& entry) { return entry.first.first == dialog; });
}

SimControl* SimDialogControls::Find(Hwnd dialog, int id) {
    auto it = controls_.find({dialog, id});
    return it == controls_.end() ? nullptr : &it->second;
}

std::intptr_t SimDialogControls::Send(Hwnd dialog, int id, std::uint32_t message,
                                      std::uintptr_t wParam, const std::string& text) {
    SimControl* control = Find(dialog, id);
    if (control == nullptr) return 0;
    // Counted before a row is added, so it is also the new row's index: with two rows present, an
    // add returns 2.
    const auto rowCount = static_cast<std::intptr_t>(control->rows.size());
    switch (message) {
        case kWmSetText:
            control->text = text;
            return 1;
        case kCbAddString:
        case kLbAddString:
            if (failNextRow_) {
                failNextRow_ = false;
                return kCbErrSpace;
            }
            control->rows.push_back(text);
            return rowCount;
        case kLbResetContent:
            control->rows.clear();
            control->selection = -1;
            return 0;
        case kCbSetCurSel:
        case kLbSetCurSel: {
            const auto row = static_cast<std::intptr_t>(wParam);
            // A row out of range, such as -1 cast to wParam, clears the selection and answers
            // kCbErr.
            control->selection = row >= 0 && row < rowCount ? static_cast<int>(row) : -1;
            return control->selection >= 0 ? row : kCbErr;
        }
        case kCbGetCurSel:
        case kLbGetCurSel:
            return control->selection;
        default:
            return 0;
    }
}

}  // namespace qm::sim
