// The program run as an administrator, elevated: the system keeps the applications that are
// not from its window and its shared words, so only elevated ones get the popup; told at once.
#include <gtest/gtest.h>

#include "app/mausex_app.h"
#include "posix/host_file_system.h"
#include "res/string_table.h"
#include "sim/fake_target_app.h"
#include "sim/sim_platform.h"
#include "tests/support/make_reg.h"
#include "ui/mausex_dlg.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;

struct ElevatedRun {
    explicit ElevatedRun(bool elevated) {
        if (elevated) system.SetElevated(task);
        if (!app.InitInstance("Z:\\no such directory\\QUIKMN.EXE")) std::abort();
        system.RunUntilIdle();
        app.Store().InsertApp(MakeReg("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}}));
    }
    // A middle click in the application; whether it opened the popup (closed at once).
    bool MiddleClickOpensThePopup(const FakeTargetApp& target) {
        const std::size_t before = system.Popups().size();
        const Point at{150, 160};
        system.Script({Input::Kind::kPress, Input::Button::kMiddle, at, target.Edit()});
        system.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
        system.Script({Input::Kind::kRelease, Input::Button::kMiddle, at, target.Edit()});
        system.RunScript();
        return system.Popups().size() > before;
    }
    sim::SimSystem system;
    sim::TaskId task = system.CreateTask();
    sim::SimPlatform platform{system, task};
    CMausexApp app{platform, HostFileSystem()};
};

TEST(Elevated, ToldOnceAtTheStartOnlyElevatedApplicationsGetThePopup) {
    for (const bool elevated : {false, true}) {
        ElevatedRun run(elevated);
        std::vector<std::string> texts;
        for (const sim::ShownMessageBox& box : run.system.MessageBoxes()) texts.push_back(box.text);
        EXPECT_EQ(texts,
                  elevated
                      ? std::vector<std::string>{std::string(LoadStringCp932(kIdsRunsElevated))}
                      : std::vector<std::string>{})
            << elevated;
        {
            FakeTargetApp plain{run.system, "Editor - MEMO.TXT"};
            EXPECT_EQ(run.MiddleClickOpensThePopup(plain), !elevated) << elevated;
        }
        FakeTargetApp administrator{run.system, "Editor - ADMIN.TXT"};
        run.system.SetElevated(administrator.Task());
        EXPECT_TRUE(run.MiddleClickOpensThePopup(administrator)) << elevated;
        EXPECT_EQ(run.system.MessageBoxes().size(), texts.size()) << "told once";
    }
}

}  // namespace
}  // namespace qm::test
