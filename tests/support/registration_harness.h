#pragma once

#include <string>

#include "platform/control_messages.h"
#include "platform/edit_messages.h"
#include "sim/fake_target_app.h"
#include "tests/support/main_window_harness.h"
#include "ui/menu_reg_dlg.h"

namespace qm::test {

// The program with its registration dialog open in capture mode beside an editor-like
// application whose menu commands the user chooses. The dialog is made as the program makes
// it, on its own window; the modal run around it is the menu registration button's.
class RegistrationHarness : public MainWindowHarness {
public:
    explicit RegistrationHarness(CRegList& store,
                                 std::size_t controlRowLimit = static_cast<std::size_t>(-1))
        : MainWindowHarness(store, controlRowLimit) {}

    void Open() {
        Dlg().AttachRegistrationDialog(&reg);
        platform.HookState().captureMode = 1;
        dialog = platform.CreateModelessDialog("MenuRegDlg", reg);
        // Beside the main window, not over its combobox: clicks meant for either reach it.
        system.MoveWindow(dialog, {420, 40});
    }
    void Close() {
        Dlg().AttachRegistrationDialog(nullptr);
        platform.HookState().captureMode = 0;
    }

    // The user chooses a command in the application's menu; its menu loop posts the command.
    void Choose(sim::FakeTargetApp& target, std::uint16_t id) {
        system.PostMessage(target.TopLevel(), kWmCommand, id, 0);
        system.RunUntilIdle();
    }

    Hwnd Item(int id) const { return system.FindChild(dialog, id); }
    std::string Text(int id) const { return system.GetCaption(Item(id)); }
    EditSelection Selection(int id) {
        const sim::SimEdit& edit = *platform.Controls().Edit(Item(id));
        return {edit.SelStart(), edit.SelEnd()};
    }
    // The part of the edit's text the user sees selected.
    std::string Selected(int id) {
        const EditSelection s = Selection(id);
        return Text(id).substr(static_cast<std::size_t>(s.start),
                               static_cast<std::size_t>(s.end - s.start));
    }
    // What the user types and selects in an edit, as the edit control would hold it.
    void Type(int id, const std::string& text, std::int16_t start, std::int16_t end) {
        system.SetCaption(Item(id), text);
        system.SendMessage(Item(id), kEmSetSel, static_cast<std::uintptr_t>(start), end);
    }
    void ClickItem(int id) { Click(sim::ControlCentre(system, dialog, id)); }
    // A click on the left or the right arrow of an arrow bar.
    void Arrow(int id, bool left) {
        const Rect r = system.GetWindowRect(Item(id));
        Click({static_cast<std::int16_t>(left ? r.left + 2 : r.right - 3),
               static_cast<std::int16_t>((r.top + r.bottom) / 2)});
    }
    bool Focused(int id) const { return system.GetFocus() == Item(id); }
    // The rows of the dialog's name proposals, and the one chosen (-1 for none).
    const std::vector<std::string>& NameRows() {
        return platform.Controls().ComboBox(Item(QM_REG_NAME_CHOICE))->Entries();
    }
    std::intptr_t NameRow() {
        return system.SendMessage(Item(QM_REG_NAME_CHOICE), kCbGetCurSel, 0, 0);
    }
    // The user opens the proposals and clicks row `row`.
    void ChooseNameRow(int row) {
        ClickItem(QM_REG_NAME_CHOICE);
        Click(sim::DropDownEntryPoint(system, Item(QM_REG_NAME_CHOICE), row));
    }

    sim::FakeTargetApp editor{system, "Untitled - Editor"};
    CMenuRegDlg reg{platform,      platform,    platform, platform, platform,
                    Dlg().Lists(), app.Store(), app,      main};
    Hwnd dialog = kNoWindow;
};

}  // namespace qm::test
