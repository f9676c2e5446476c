// Programs that are never hooked (ExcludePrograms in QUIKMN.INI): the hook never runs in their
// processes, a click there is the application's own, capture catches nothing there, and the
// list comes from the settings file, the options dialog and goes back to the file.
#include <gtest/gtest.h>

#include "app/mausex_app.h"
#include "posix/host_file_system.h"
#include "res/string_table.h"
#include "tests/support/dialog_script.h"
#include "tests/support/registration_harness.h"
#include "ui/control_ids.h"
#include "ui/option_dlg.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;

// Follows the list of excluded programs through its users: the hook that must leave those programs
// alone, the registration that must refuse them, the settings file and the options dialog.
// SetExcludedPrograms is the common entry, and the hook reads its own copy from the shared hook
// state. The click tests script mouse and key input against a fake application and compare popups
// shown with messages that reached it. The settings tests make separate runs on one simulated
// system, so that a later run reads what an earlier one wrote.
constexpr std::string_view kIni = "Z:\\no such directory\\QUIKMN.INI";

std::string BoxText(const sim::SimSystem& system) {
    return system.MessageBoxes().empty() ? std::string() : system.MessageBoxes().back().text;
}

// A middle click in the editor; a popup it opens is closed with Escape.
void MiddleClickThenEscape(SimHarness& h, FakeTargetApp& editor) {
    h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, {120, 120}, editor.Edit()});
    h.system.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
    h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, {120, 120}, editor.Edit()});
    h.system.RunScript();
}

TEST(ExcludedPrograms, NeverHookedClickedOrCaught) {
    const struct {
        const char* what;
        const char* list;
        const char* programFile;
        bool hooked;
    } cases[] = {
        {"listed", "editor.exe", "editor.exe", false},
        {"listed in another case, among others", " game.exe ;EDITOR.EXE", "Editor.exe", false},
        {"not listed", "game.exe;editor.ex", "editor.exe", true},
        {"an empty list", "", "editor.exe", true},
    };
    for (const auto& c : cases) {
        SimHarness h;
        h.app.SetExcludedPrograms(c.list);
        h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}});
        h.Register("editor.exe", {{FakeTargetApp::kCut, "Cut"}});
        FakeTargetApp editor(h.system, "Editor - a.txt", {100, 100}, c.programFile);

        h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, {120, 120}, editor.Edit()});
        h.system.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
        h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, {120, 120}, editor.Edit()});
        h.system.RunScript();
        EXPECT_EQ(h.system.Popups().size(), c.hooked ? 1u : 0u) << c.what;
        EXPECT_EQ(editor.ReceivedMessage(kWmMButtonDown), !c.hooked) << c.what;
        EXPECT_EQ(h.platform.HookedTasks().contains(editor.Task()), c.hooked) << c.what;

        // A command chosen there while capturing is the application's own.
        CMenuRegDlg reg{h.platform,    h.platform,    h.platform, h.platform, h.platform,
                        h.dlg.Lists(), h.app.Store(), h.app,      h.main};
        h.dlg.AttachRegistrationDialog(&reg);
        h.platform.HookState().captureMode = 1;
        h.system.PostMessage(editor.TopLevel(), kWmCommand, FakeTargetApp::kWordWrap, 0);
        h.system.RunUntilIdle();
        h.platform.HookState().captureMode = 0;
        h.dlg.AttachRegistrationDialog(nullptr);
        EXPECT_EQ(editor.Commands().size(), c.hooked ? 0u : 1u) << c.what;
    }
}

TEST(ExcludedPrograms, AProgramListedWhileItRunsIsLeftAloneAtOnce) {
    SimHarness h;
    h.Register("editor.exe", {{FakeTargetApp::kCut, "Cut"}});
    FakeTargetApp editor(h.system, "a.txt - Editor");
    const auto click = [&] { MiddleClickThenEscape(h, editor); };
    click();
    ASSERT_EQ(h.system.Popups().size(), 1u);
    h.app.SetExcludedPrograms("editor.exe");
    click();
    EXPECT_EQ(h.system.Popups().size(), 1u);
    EXPECT_TRUE(editor.ReceivedMessage(kWmMButtonDown));
    h.app.SetExcludedPrograms("");
    click();
    EXPECT_EQ(h.system.Popups().size(), 2u) << "and hooked again once it is off the list";
}

// A program listed when it started was never hooked; taken off the list while it runs, its
// first middle click opens the popup, without waiting for some window to open somewhere.
TEST(ExcludedPrograms, AProgramTakenOffTheListWhileItRunsGetsItsPopupAtOnce) {
    SimHarness h;
    h.Register("editor.exe", {{FakeTargetApp::kCut, "Cut"}});
    h.app.SetExcludedPrograms("editor.exe");
    FakeTargetApp editor(h.system, "a.txt - Editor");
    const auto click = [&] { MiddleClickThenEscape(h, editor); };
    click();
    ASSERT_TRUE(h.system.Popups().empty());
    ASSERT_TRUE(editor.ReceivedMessage(kWmMButtonDown)) << "its click is its own";
    ASSERT_FALSE(h.platform.HookedTasks().contains(editor.Task()));
    h.app.SetExcludedPrograms("game.exe");
    click();
    EXPECT_EQ(h.system.Popups().size(), 1u) << "the first click after the change";
    EXPECT_TRUE(h.platform.HookedTasks().contains(editor.Task()));
}

TEST(ExcludedPrograms, RegisteringAListedProgramIsRefusedAndSaysWhy) {
    auto store = std::make_unique<CRegList>();
    RegistrationHarness h{*store};
    h.app.SetExcludedPrograms("game.exe;EDITOR.EXE");
    h.Open();
    for (const char* name : {"editor.exe", "Editor.Exe"}) {
        h.Type(QM_REG_APP_EDIT, name, 0, -1);
        h.Type(QM_REG_TITLE_EDIT, "Cut", 0, -1);
        h.reg.SetCommandID(FakeTargetApp::kCut);
        h.ClickItem(QM_REG_REGISTER_MIDDLE);
        EXPECT_EQ(BoxText(h.system), LoadStringCp932(kIdsProgramExcluded)) << name;
    }
    EXPECT_EQ(h.app.Store().GetSize(), 0);
    // A caption that merely looks like it is no program file: registered.
    h.Type(QM_REG_APP_EDIT, "editor.exe - a", 0, -1);
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    EXPECT_EQ(h.app.Store().GetSize(), 1);
    // One box for each of the two refused names and none for the caption. The loop compares just
    // the latest text, so this count is what shows that the second name was refused anew.
    EXPECT_EQ(h.system.MessageBoxes().size(), 2u);
}

// The capture dialog says that it catches nothing in a program never hooked, when there is one.
TEST(ExcludedPrograms, TheCaptureDialogSaysItCatchesNothingThere) {
    const std::string usual =
        "\x83\x41\x83\x76\x83\x8A\x83\x50\x81\x5B\x83\x56\x83\x87\x83\x93\x82\xCC";  // アプリケーションの
    for (const char* list : {"", "game.exe"}) {
        auto store = std::make_unique<CRegList>();
        RegistrationHarness h{*store};
        h.app.SetExcludedPrograms(list);
        h.Open();
        const std::string hint = h.Text(QM_REG_HINT);
        EXPECT_EQ(hint.rfind(usual, 0), 0u) << list;
        const bool told = hint.find(LoadStringCp932(kIdsCaptureNotExcluded)) != std::string::npos;
        EXPECT_EQ(told, *list != '\0') << list;
    }
}

struct ProgramRun {
    explicit ProgramRun(sim::SimSystem& s)
        : platform(s, s.CreateTask()), app(platform, HostFileSystem()) {}
    sim::SimPlatform platform;
    CMausexApp app;
};

TEST(ExcludedPrograms, ReadFromTheSettingsFileBeforeTheHookAndWrittenBackWhenChanged) {
    sim::SimSystem system;
    const std::string settings = "[Option]\r\nMButEmulation=0\r\nExcludePrograms=a.exe;b.exe\r\n";
    system.ProfileFiles().SetText(kIni, settings);
    {
        ProgramRun run(system);
        ASSERT_TRUE(run.app.InitInstance("Z:\\no such directory\\QUIKMN.EXE"));
        EXPECT_EQ(run.app.ExcludedPrograms(), "a.exe;b.exe");
        char names[SharedProgramList::kMaxBytes + 1];
        EXPECT_TRUE(run.platform.HookState().excludedPrograms.Read(names));
        EXPECT_STREQ(names, "a.exe;b.exe");
        run.app.ExitInstance();
    }
    EXPECT_EQ(system.ProfileFiles().Text(kIni), settings) << "unchanged: written as it was";
    {
        ProgramRun run(system);
        ASSERT_TRUE(run.app.InitInstance("Z:\\no such directory\\QUIKMN.EXE"));
        run.app.SetExcludedPrograms("c.exe");
        run.app.ExitInstance();
    }
    EXPECT_NE(system.ProfileFiles().Text(kIni)->find("ExcludePrograms=c.exe\r\n"),
              std::string::npos);
    EXPECT_TRUE(system.MessageBoxes().empty());
}

TEST(ExcludedPrograms, AListTooLongForTheHookKeepsTheWholeNamesThatFitAndSaysSo) {
    sim::SimSystem system;
    std::string names;
    while (names.size() < SharedProgramList::kMaxBytes - 10) names += "program.exe;";
    // The last append starts from at most kMaxBytes - 11 characters and adds 12, so names holds at
    // most kMaxBytes + 1. Without its final semicolon it is at most kMaxBytes, which fits the
    // hook's list.
    const std::string kept = names.substr(0, names.size() - 1);
    system.ProfileFiles().SetText(kIni, "[Option]\r\nExcludePrograms=" + names + "last.exe\r\n");
    ProgramRun run(system);
    ASSERT_TRUE(run.app.InitInstance("Z:\\no such directory\\QUIKMN.EXE"));
    EXPECT_EQ(run.app.ExcludedPrograms(), kept);
    ASSERT_EQ(system.MessageBoxes().size(), 1u);
    EXPECT_EQ(system.MessageBoxes()[0].text, LoadStringCp932(kIdsExcludeListTooLong));
}

TEST(ExcludedPrograms, TheOptionsDialogEditsTheList) {
    const struct {
        const char* what;
        std::string typed;  // empty: left as it is
        int ending;
        std::string after;
        const char* box;  // nullptr: none
    } cases[] = {
        {"shown and kept", "", kIdOk, "a.exe", nullptr},
        {"typed and put in force", "a.exe;b.exe", kIdOk, "a.exe;b.exe", nullptr},
        {"dropped by Cancel", "b.exe", kIdCancel, "a.exe", nullptr},
        {"too long: refused, the dialog stays", std::string(SharedProgramList::kMaxBytes + 1, 'x'),
         kIdOk, "a.exe", "too long"},
    };
    for (const auto& c : cases) {
        SimHarness h;
        DialogScript user{h};
        h.app.SetExcludedPrograms("a.exe");
        std::string atOpen;
        // The steps are queued first and run while the dialog opened by ClickMainButton is up. The
        // caption is read before anything is typed, so atOpen is what the dialog itself filled in.
        user.Do([&](Hwnd dialog) {
            atOpen = h.system.GetCaption(h.system.FindChild(dialog, QM_OPTION_EXCLUDE_EDIT));
            if (!c.typed.empty())
                h.system.SetCaption(h.system.FindChild(dialog, QM_OPTION_EXCLUDE_EDIT), c.typed);
        });
        user.Click(c.ending);
        // A refused OK leaves the dialog open, so this case needs a second click to end it; Cancel
        // does so without touching the list.
        if (c.box != nullptr) user.Click(kIdCancel);
        user.ClickMainButton(QM_MAIN_OPTIONS);
        EXPECT_EQ(atOpen, "a.exe") << c.what;
        EXPECT_EQ(h.app.ExcludedPrograms(), c.after) << c.what;
        EXPECT_EQ(BoxText(h.system),
                  c.box ? std::string(LoadStringCp932(kIdsExcludeListTooLongToSet)) : "")
            << c.what;
        EXPECT_FALSE(h.platform.Dialogs().back().abandoned) << c.what;
    }
}

}  // namespace
}  // namespace qm::test
