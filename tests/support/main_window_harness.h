#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/mausex_app.h"
#include "platform/control_messages.h"
#include "sim/sim_platform.h"
#include "tests/store/memory_file_system.h"
#include "tests/support/make_reg.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"

namespace qm::test {

// The program started on the simulation from a data file holding `store`, until its message
// loop has taken what its start posted, worked through its main window with the simulated
// mouse and keyboard.
class MainWindowHarness {
public:
    static constexpr const char* kDataPath = "Z:\\QM\\QUIKMN.DAT";

    // `settings`: what QUIKMN.INI holds before the start.
    explicit MainWindowHarness(CRegList& store,
                               std::size_t controlRowLimit = static_cast<std::size_t>(-1),
                               const std::string& settings = {}) {
        files.Put(kDataPath, WriteStore(store));
        if (!settings.empty()) system.ProfileFiles().SetText("Z:\\QM\\QUIKMN.INI", settings);
        platform.Controls().LimitRows(controlRowLimit);
        started = app.InitInstance("Z:\\QM\\QUIKMN.EXE");
        if (!started) return;
        main = app.MainWindow()->Window();
        system.RunUntilIdle();
    }

    CMausexDlg& Dlg() { return *app.MainWindow(); }
    Hwnd Control(int id) const { return system.FindChild(main, id); }
    sim::SimListBox& List(int id) { return *platform.Controls().ListBox(Control(id)); }
    sim::SimComboBox& Combo() { return *platform.Controls().ComboBox(Control(QM_MAIN_APP_COMBO)); }
    std::vector<std::string> Rows(int id) { return List(id).Rows(); }
    int CurSel(int id) { return List(id).CurSel(); }

    void Press(Point at) { Mouse(sim::Input::Kind::kPress, at); }
    void Move(Point at) { Mouse(sim::Input::Kind::kMove, at); }
    void Release(Point at) { Mouse(sim::Input::Kind::kRelease, at); }
    void Click(Point at) {
        Press(at);
        Release(at);
    }
    void Key(int controlId, std::uintptr_t key) {
        system.Script({sim::Input::Kind::kKeyDown, {}, {}, Control(controlId), key});
        system.RunScript();
    }
    Point RowPoint(int listId, int row) const {
        return sim::ListRowPoint(system, Control(listId), row);
    }
    // Opens the combobox and clicks the entry that shows `name`; false if there is none.
    bool ChooseApp(const std::string& name) {
        const std::vector<std::string>& entries = Combo().Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] != name) continue;
            Click(sim::ControlCentre(system, main, QM_MAIN_APP_COMBO));
            Click(sim::DropDownEntryPoint(system, Control(QM_MAIN_APP_COMBO), static_cast<int>(i)));
            return true;
        }
        return false;
    }

    sim::SimSystem system;
    sim::TaskId task = system.CreateTask();
    sim::SimPlatform platform{system, task};
    MemoryFileSystem files;
    CMausexApp app{platform, files};
    bool started = false;
    Hwnd main = kNoWindow;

private:
    // Mouse input at a screen point, to whatever window is under it or holds the mouse.
    void Mouse(sim::Input::Kind kind, Point at) {
        system.Script({kind, sim::Input::Button::kLeft, at});
        system.RunScript();
    }
};

}  // namespace qm::test
