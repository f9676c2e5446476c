#pragma once

#include <functional>
#include <optional>

#include "platform/sim/sim_dialog_controls.h"
#include "tests/support/sim_harness.h"

namespace qm::test {

// What the user does while the program's modal dialog is open, queued before it opens.
struct DialogScript {
    SimHarness& h;

    void Do(std::function<void(Hwnd dialog)> step) {
        h.system.Script({sim::Input::Kind::kAction, sim::Input::Button::kLeft, {}, kNoWindow, 0,
                         [this, step] { step(h.platform.ActiveDialog()); }});
    }
    void Key(std::uintptr_t virtualKey) {
        h.system.Script({sim::Input::Kind::kKeyDown, sim::Input::Button::kLeft, {}, kNoWindow,
                         virtualKey});
    }
    void Click(int id) {
        Do([this, id](Hwnd dialog) { h.platform.ClickButton(dialog, id); });
    }
    void Choose(int id, int row) {
        Do([this, id, row](Hwnd dialog) { h.platform.ChooseRow(dialog, id, row); });
    }
    void Close() {
        Do([this](Hwnd dialog) { h.system.SendMessage(dialog, kWmClose, 0, 0); });
    }
    // The control as the user sees it at this point of the script.
    void Look(int id, std::optional<sim::SimControl>& seen) {
        Do([this, id, &seen](Hwnd dialog) {
            if (const sim::SimControl* control = h.platform.Controls().Find(dialog, id)) {
                seen = *control;
            }
        });
    }
};

}  // namespace qm::test
