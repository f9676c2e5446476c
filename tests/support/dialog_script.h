#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/control_messages.h"
#include "sim/sim_controls.h"
#include "tests/support/sim_harness.h"

namespace qm::test {

// What the user does while the program's modal dialog is open, queued before it opens: each
// step acts on the dialog open at that point of the script. Over any harness with the
// simulation's system, platform and main window.
template <class Harness>
struct DialogScriptOn {
    Harness& h;

    void Do(std::function<void(Hwnd dialog)> step) {
        h.system.Script(
            {sim::Input::Kind::kAction, sim::Input::Button::kLeft, {}, kNoWindow, 0, [this, step] {
                 step(h.platform.ActiveDialog());
             }});
    }
    void Key(std::uintptr_t virtualKey) {
        h.system.Script(
            {sim::Input::Kind::kKeyDown, sim::Input::Button::kLeft, {}, kNoWindow, virtualKey});
    }
    // A click on the control: press and release over its middle.
    void Click(int id) {
        Do([this, id](Hwnd dialog) { ClickAt(sim::ControlCentre(h.system, dialog, id)); });
    }
    // Opens the combobox and clicks the row in its list.
    void Choose(int id, int row) {
        Click(id);
        Do([this, id, row](Hwnd dialog) {
            ClickAt(sim::DropDownEntryPoint(h.system, h.system.FindChild(dialog, id), row));
        });
    }
    // The close command of the system menu.
    void Close() {
        Do([this](Hwnd dialog) { h.system.SendMessage(dialog, kWmClose, 0, 0); });
    }
    // A real click on a button of the main window, which runs the script queued so far in the
    // dialog that the button opens.
    void ClickMainButton(int id) {
        ClickAt(sim::ControlCentre(h.system, h.main, id));
        h.system.RunUntilIdle();
    }
    // The combobox's entries and selected row as the user sees them at this point.
    struct Combo {
        std::vector<std::string> rows;
        int selected = -1;
    };
    void Look(int id, std::optional<Combo>& seen) {
        Do([this, id, &seen](Hwnd dialog) {
            const Hwnd combo = h.system.FindChild(dialog, id);
            if (sim::SimComboBox* control = h.platform.Controls().ComboBox(combo)) {
                seen = Combo{control->Entries(),
                             static_cast<int>(h.system.SendMessage(combo, kCbGetCurSel, 0, 0))};
            }
        });
    }

private:
    void ClickAt(Point at) {
        h.system.Deliver({sim::Input::Kind::kPress, sim::Input::Button::kLeft, at});
        h.system.Deliver({sim::Input::Kind::kRelease, sim::Input::Button::kLeft, at});
    }
};

using DialogScript = DialogScriptOn<SimHarness>;

}  // namespace qm::test
