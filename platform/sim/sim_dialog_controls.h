#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "res/dialog_templates.h"

namespace qm::sim {

// A control of a dialog as the simulation keeps it: its text, and the rows and selection of
// a combobox or list box.
struct SimControl {
    ControlTemplate::Kind kind;
    std::string text;
    std::vector<std::string> rows;
    int selection = -1;
};

// The controls of the program's dialogs, made from their templates, answering the control
// messages the program sends them.
class SimDialogControls {
public:
    void Create(Hwnd dialog, const DialogTemplate& dialogTemplate);
    void Forget(Hwnd dialog);
    // Null when the dialog has no such control.
    SimControl* Find(Hwnd dialog, int id);
    // `text` is the lParam of the messages that carry one.
    std::intptr_t Send(Hwnd dialog, int id, std::uint32_t message, std::uintptr_t wParam,
                       const std::string& text);
    // Test switch: the next row added answers that the control is out of space.
    void FailNextRow() { failNextRow_ = true; }

private:
    std::map<std::pair<Hwnd, int>, SimControl> controls_;
    bool failNextRow_ = false;
};

}  // namespace qm::sim
