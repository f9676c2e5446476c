#pragma once

#include <memory>
#include <string>

#include "app/mausex_app.h"
#include "hook/private_messages.h"
#include "posix/host_file_system.h"
#include "sim/fake_target_app.h"
#include "sim/sim_platform.h"
#include "tests/support/make_reg.h"

namespace qm::test {

// The program on the simulation: its task, main window with the hook installed, and store.
struct SimHarness {
    sim::SimSystem system;
    sim::TaskId task = system.CreateTask();
    sim::SimPlatform platform{system, task};
    CMausexApp app{platform, HostFileSystem()};
    CMausexDlg& dlg = Start();
    Hwnd main = dlg.Window();

    // Started as the program starts, from a directory with no data file, until its message
    // loop has taken what its start posted.
    CMausexDlg& Start() {
        if (!app.InitInstance("Z:\\no such directory\\QUIKMN.EXE")) std::abort();
        system.RunUntilIdle();
        return *app.MainWindow();
    }

    // Registers `name` with items given as identifiers (0 is a separator) and titles.
    CRegData& Register(const std::string& name, ItemList middle, ItemList right = {}) {
        auto reg = MakeReg(name, middle, right);
        CRegData& added = *reg;
        app.Store().InsertApp(std::move(reg));
        return added;
    }

    // A query as the hook makes it, outside any retrieval: the hook's words say which query is
    // under way while the main window is sent it.
    std::intptr_t Query(Hwnd window, std::uint16_t code, std::uint16_t serial = 1) {
        SharedHookState& state = platform.HookState();
        state.querySerial = serial;
        state.queryWindow = window;
        const std::intptr_t answer =
            system.SendMessage(main, kUmQueryButton, window, PackQueryButton(code, serial));
        state.queryWindow = kNoWindow;
        return answer;
    }

    bool TargetPending() const { return dlg.Popup().TargetPending(); }
};

}  // namespace qm::test
