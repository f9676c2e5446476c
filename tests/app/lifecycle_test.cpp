// The settings file through whole runs on the simulation: start-up, close and the end of the
// run, with the placement, the emulation mode, bad settings and memory failures.
#include <gtest/gtest.h>

#include <optional>

#include "app/mausex_app.h"
#include "platform/shared_hook_state.h"
#include "posix/host_file_system.h"
#include "res/string_table.h"
#include "sim/fake_target_app.h"
#include "sim/sim_platform.h"
#include "ui/mausex_dlg.h"

namespace qm::test {
namespace {

// Takes the program through start, close and end of run on a simulated system, and checks the
// settings text, the window's place and state, the hook and the boxes shown. The close writes the
// [Window] section and ExitInstance writes [Option], so the two steps are sometimes taken apart to
// see which wrote what. The system outlives a run, which lets a later run read what an earlier one
// left behind. Tests that loop over cases build a fresh system for each, so files and boxes do not
// mix. Memory failures are armed on the platform just before the step that should meet them.
constexpr std::string_view kProgram = "C:\\UTIL\\QUIKMN.EXE";
constexpr std::string_view kIni = "C:\\UTIL\\QUIKMN.INI";
// Where the main window opens the first time on the simulation: at the template's size in the
// bottom-right corner of the 1024x738 work area.
constexpr Rect kFirstRect{1024 - 388, 738 - 253, 1024, 738};

// One run of the program on a simulated system that outlives it.
struct ProgramRun {
    explicit ProgramRun(sim::SimSystem& s, int showCommand = kSwShowNormal)
        : system(s), platform(s, s.CreateTask()), app(platform, HostFileSystem()) {
        app.SetShowCommand(showCommand);
    }
    // Started, until its message loop has taken what its start posted.
    bool Start() {
        if (!app.InitInstance(kProgram)) return false;
        // The hook is installed from a message posted during the start, not by InitInstance
        // itself. Without this step HookCount would still be 0 and clicks would reach the
        // applications untouched.
        system.RunUntilIdle();
        return true;
    }
    Hwnd Main() const { return app.MainWindow()->Window(); }
    void Close() { system.SendMessage(Main(), kWmClose, 0, 0); }
    // Close, and the end of the run once the window is gone.
    int CloseAndEnd() {
        Close();
        // -1 stands for a close that was turned down, so a test expecting 0 checks both that the
        // window went away and that the run ended well.
        return system.IsWindow(Main()) ? -1 : app.ExitInstance();
    }
    Rect WindowRect() { return platform.GetWindowRect(Main()); }

    sim::SimSystem& system;
    sim::SimPlatform platform;
    CMausexApp app;
};

class Lifecycle : public ::testing::Test {
protected:
    std::optional<std::string> Settings() { return system.ProfileFiles().Text(kIni); }
    void SetSettings(std::string text) { system.ProfileFiles().SetText(kIni, std::move(text)); }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const sim::ShownMessageBox& box : system.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // Held as a list of one text, so comparing it with BoxTexts() also demands that no other box
    // was shown.
    const std::vector<std::string> kMemoryError{std::string(LoadStringCp932(kIdsMemoryError))};

    sim::SimSystem system;
};

TEST_F(Lifecycle, FirstRunStartsInTheCornerAndWritesWindowThenOption) {
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.app.SettingsPath(), kIni) << "beside the program, as the data file";
    EXPECT_EQ(run.app.EmulationMode(), 0);
    EXPECT_EQ(run.WindowRect(), kFirstRect);
    EXPECT_EQ(run.platform.ShowCommandOf(run.Main()), kSwShowNormal);
    EXPECT_EQ(Settings(), std::nullopt) << "nothing is written at start-up";
    EXPECT_EQ(run.CloseAndEnd(), 0);
    // The corner position in numbers: 1024 - 388 = 636 and 738 - 253 = 485. A window that was not
    // moved still has its place written, and the list of excluded programs, being empty, adds no
    // key.
    EXPECT_EQ(Settings(),
              "[Window]\r\nMainWndX=636\r\nMainWndY=485\r\nMainWndIconic=NO\r\n"
              "[Option]\r\nMButEmulation=0\r\n");
    EXPECT_TRUE(system.MessageBoxes().empty());
}

TEST_F(Lifecycle, MovedClosedAndStartedAgainItIsWhereItWas) {
    {
        ProgramRun first(system);
        ASSERT_TRUE(first.Start());
        first.platform.SetWindowPos(first.Main(), -4, 20, kSwpNoSize);  // the user moves it
        first.CloseAndEnd();
    }
    ProgramRun second(system);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.WindowRect().left, -4) << "a negative coordinate survives";
    EXPECT_EQ(second.WindowRect().top, 20);
    EXPECT_EQ(Width(second.WindowRect()), Width(kFirstRect));
}

TEST_F(Lifecycle, ClosedMinimisedItStartsMinimisedWhereItWasLastRestored) {
    {
        ProgramRun first(system);
        ASSERT_TRUE(first.Start());
        first.platform.SetWindowPos(first.Main(), 300, 200, kSwpNoSize);
        first.CloseAndEnd();
    }
    {
        ProgramRun second(system);
        ASSERT_TRUE(second.Start());
        second.platform.ShowWindow(second.Main(), kSwMinimize);  // the user minimises it
        second.CloseAndEnd();
    }
    // The position written is the one the window had before it was minimised, 300 and 200, so a
    // later restore brings it back there and not to wherever the icon was.
    EXPECT_EQ(Settings(),
              "[Window]\r\nMainWndX=300\r\nMainWndY=200\r\nMainWndIconic=YES\r\n"
              "[Option]\r\nMButEmulation=0\r\n");
    ProgramRun third(system);
    ASSERT_TRUE(third.Start());
    EXPECT_EQ(third.platform.ShowCommandOf(third.Main()), kSwMinimize);
    EXPECT_TRUE(third.platform.IsIconic(third.Main()));
    EXPECT_EQ(third.WindowRect().left, 300);
}

TEST_F(Lifecycle, MinimisedSettingAppliesOnlyToStartCommandsThatLeaveTheChoiceOpen) {
    // Start commands 0, 1, 8 and 9 give way to the stored state, while 2, 3 and 7 already ask for
    // a minimised or maximised window and are passed on as they are. The stored word is matched by
    // how it begins and with regard to case: YESSIR counts as YES, yes does not.
    struct Case {
        int startCommand;
        std::string iconic;
        int shown;
    } cases[] = {
        {1, "YES", kSwMinimize},
        {0, "YES", kSwMinimize},
        {8, "YES", kSwMinimize},
        {9, "YES", kSwMinimize},
        {3, "YES", 3},
        {2, "YES", 2},
        {7, "YES", 7},
        {1, "yes", 1},
        {1, "NO", 1},
        {1, "YESSIR", kSwMinimize},
    };
    for (const Case& c : cases) {
        sim::SimSystem own;
        own.ProfileFiles().SetText(kIni, "[Window]\r\nMainWndIconic=" + c.iconic + "\r\n");
        ProgramRun run(own, c.startCommand);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.platform.ShowCommandOf(run.Main()), c.shown)
            << c.startCommand << " " << c.iconic;
    }
}

TEST_F(Lifecycle,
       StoredPositionIsUsedOnlyWhenBothCoordinatesAreThereMinusOneAmongThemAndFitsOnScreen) {
    struct Case {
        std::string keys;
        Point expected;
    } cases[] = {
        {"MainWndX=100\r\n", {636, 485}},
        {"MainWndY=200\r\n", {636, 485}},
        {"MainWndX=100\r\nMainWndY=-1\r\n", {100, 0}},
        {"MainWndX=-1\r\nMainWndY=20\r\n", {-1, 20}},
        {"MainWndX=-1\r\nMainWndY=-1\r\n", {0, 0}},
        {"MainWndX=100\r\nMainWndY=200\r\n", {100, 200}},
        {"MainWndX=-4\r\nMainWndY=20\r\n", {-4, 20}},
        {"MainWndX=5000\r\nMainWndY=5000\r\n", {1024 - 388, 738 - 253}},
        {"MainWndX=-3000\r\nMainWndY=-200\r\n", {0, 0}},
        {"MainWndX=99999999999999\r\nMainWndY=-99999999999\r\n", {1024 - 388, 0}},
        {"MainWndX=abc\r\nMainWndY=\x81\x40\xff\r\n", {0, 0}},
        {"MainWndX=\r\nMainWndY=\r\n", {636, 485}},
    };
    for (const Case& c : cases) {
        sim::SimSystem own;
        own.ProfileFiles().SetText(kIni, "[Window]\r\n" + c.keys);
        ProgramRun run(own);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.WindowRect().left, c.expected.x) << c.keys;
        EXPECT_EQ(run.WindowRect().top, c.expected.y) << c.keys;
        EXPECT_TRUE(own.MessageBoxes().empty()) << c.keys;
    }
}

TEST_F(Lifecycle, EmulationModeFromTheFileWorksFromTheFirstClickAndIsWrittenBack) {
    struct Case {
        std::string value;
        std::uintptr_t keys;
        bool middlePopup;
    } cases[] = {
        {"1", kMkShift, true},   {"1", kMkControl, false},  {"1", 0, false},
        {"2", kMkControl, true}, {"2", kMkShift, false},    {"0", kMkShift, false},
        {"3", kMkShift, false},  {"junk", kMkShift, false}, {"65537", kMkShift, false},
    };
    for (const Case& c : cases) {
        sim::SimSystem own;
        own.ProfileFiles().SetText(kIni, "[Option]\r\nMButEmulation=" + c.value + "\r\n");
        ProgramRun run(own);
        ASSERT_TRUE(run.Start());
        auto reg = std::make_unique<CRegData>("Editor");
        reg->GetItemList(kMiddleButton).AppendItem(std::make_unique<CMenuData>(0x117, "Time/Date"));
        run.app.Store().InsertApp(std::move(reg));
        sim::FakeTargetApp editor(own, "Editor");
        own.Script({sim::Input::Kind::kPress,
                    sim::Input::Button::kRight,
                    {150, 160},
                    editor.Edit(),
                    c.keys});
        own.RunScript();
        EXPECT_EQ(own.Popups().size(), c.middlePopup ? 1u : 0u) << c.value << " " << c.keys;
        EXPECT_EQ(editor.ReceivedMessage(kWmRButtonDown), !c.middlePopup) << c.value;
    }
}

TEST_F(Lifecycle, SetEmulationModeReachesTheHookAtOnceAndTheFileAtTheEnd) {
    SetSettings("[Option]\r\nMButEmulation=2\r\n");
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.platform.HookState().emulationMode, 2);
    run.app.SetEmulationMode(1);
    EXPECT_EQ(run.app.EmulationMode(), 1);
    EXPECT_EQ(run.platform.HookState().emulationMode, 1);
    EXPECT_EQ(Settings(), "[Option]\r\nMButEmulation=2\r\n") << "not before the end";
    run.Close();
    EXPECT_NE(Settings()->find("MButEmulation=2"), std::string::npos) << "nor at the close";
    run.app.ExitInstance();
    EXPECT_NE(Settings()->find("[Option]\r\nMButEmulation=1\r\n"), std::string::npos);
}

TEST_F(Lifecycle, CancelAtTheQuestionLeavesEverythingAsItWas) {
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    run.app.Store().InsertApp(std::make_unique<CRegData>("Editor"));
    system.AnswerNextMessageBox(kIdCancel);
    run.Close();
    EXPECT_TRUE(system.IsWindow(run.Main()));
    EXPECT_EQ(system.HookCount(), 1u);
    // The placement is written once the close is certain. Written before the question, it would be
    // in the file already although the user chose to stay.
    EXPECT_EQ(Settings(), std::nullopt);
    system.AnswerNextMessageBox(kIdNo);
    run.Close();
    EXPECT_FALSE(system.IsWindow(run.Main()));
    EXPECT_EQ(system.HookCount(), 0u);
    EXPECT_NE(Settings(), std::nullopt);
}

TEST_F(Lifecycle, SystemShutdownWritesNothing) {
    SetSettings("[Option]\r\nMButEmulation=2\r\n");
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    run.app.SetEmulationMode(1);
    run.app.Store().InsertApp(std::make_unique<CRegData>("Editor"));
    constexpr std::uint32_t kWmQueryEndSession = 0x0011;
    constexpr std::uint32_t kWmEndSession = 0x0016;
    // The store has unsaved changes and the mode was altered, so an ordinary close would ask and
    // an ordinary end would write. The session messages must lead to neither.
    system.SendMessage(run.Main(), kWmQueryEndSession, 0, 0);
    system.SendMessage(run.Main(), kWmEndSession, 1, 0);
    EXPECT_EQ(Settings(), "[Option]\r\nMButEmulation=2\r\n");
    EXPECT_TRUE(system.MessageBoxes().empty()) << "no save question";
}

// A folder the user cannot write (one under Program Files): the run goes on as usual, and at
// its end one box names the file and what it did not keep.
TEST_F(Lifecycle, UnwritableSettingsAreToldOnceAtTheEndWithWhatWasNotKept) {
    const std::string kept = "[Window]\r\nMainWndX=100\r\nMainWndY=120\r\n";
    const std::string told = std::string(LoadStringCp932(kIdsSettingsNotKept));
    const std::string file = told.substr(0, told.find("%s")) + "QUIKMN.INI" +
                             told.substr(told.find("%s") + 2) + "\n  " +
                             std::string(LoadStringCp932(kIdsSettingWindowPlace)) + "\n  " +
                             std::string(LoadStringCp932(kIdsSettingEmulation));
    for (const bool directory : {false, true}) {
        for (const bool excludedChanged : {false, true}) {
            sim::SimSystem own;
            if (directory) {
                own.ProfileFiles().MakeDirectory(kIni);
            } else {
                own.ProfileFiles().SetText(kIni, kept);
                own.ProfileFiles().SetReadOnly(kIni);
            }
            ProgramRun run(own);
            ASSERT_TRUE(run.Start()) << directory;
            EXPECT_EQ(run.WindowRect().left, directory ? kFirstRect.left : 100);
            EXPECT_EQ(own.HookCount(), 1u);
            EXPECT_TRUE(own.MessageBoxes().empty()) << "nothing said before the end";
            if (excludedChanged) run.app.SetExcludedPrograms("game.exe");
            run.platform.SetWindowPos(run.Main(), 10, 10, kSwpNoSize);
            EXPECT_EQ(run.CloseAndEnd(), 0);
            std::vector<std::string> texts;
            for (const sim::ShownMessageBox& box : own.MessageBoxes()) texts.push_back(box.text);
            const std::string expected =
                excludedChanged
                    ? file + "\n  " + std::string(LoadStringCp932(kIdsSettingExcludedPrograms))
                    : file;
            EXPECT_EQ(texts, std::vector<std::string>{expected}) << directory << excludedChanged;
            EXPECT_EQ(own.ProfileFiles().Text(kIni),
                      directory ? std::nullopt : std::optional<std::string>(kept));
        }
    }
}

// A settings file that takes everything: nothing is said.
TEST_F(Lifecycle, WritableSettingsCloseSilently) {
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    run.app.SetExcludedPrograms("game.exe");
    EXPECT_EQ(run.CloseAndEnd(), 0);
    EXPECT_TRUE(system.MessageBoxes().empty());
    EXPECT_NE(Settings(), std::nullopt);
}

// Profile accesses at start-up, in order: the mode, MainWndIconic, MainWndX, MainWndY.
TEST_F(Lifecycle, MemoryErrorAtStartUpIsToldAndEndsTheRunWithNothingLeft) {
    // failingAccess counts from 0 in the order given above, so 3 is the reading of MainWndY. It is
    // reached although this system has no settings file: both coordinates are read even when the
    // first is missing.
    struct Case {
        const char* what;
        int failingAccess;  // -1: the window cannot be made
    } cases[] = {{"reading the mode", 0},
                 {"reading the minimised state", 1},
                 {"reading the position", 3},
                 {"making the window", -1}};
    for (const Case& c : cases) {
        sim::SimSystem own;
        ProgramRun run(own);
        if (c.failingAccess < 0) {
            run.platform.FailNextDialogCreation();
        } else {
            run.platform.FailProfileAccess(c.failingAccess);
        }
        EXPECT_FALSE(run.Start()) << c.what;
        ASSERT_EQ(own.MessageBoxes().size(), 1u) << c.what;
        EXPECT_EQ(own.MessageBoxes()[0].text, kMemoryError[0]) << c.what;
        // No window owns the box, since the main window was not made or does not outlast the
        // failed start.
        EXPECT_EQ(own.MessageBoxes()[0].owner, kNoWindow) << c.what;
        EXPECT_EQ(own.MessageBoxes()[0].style, kMbOk | kMbIconExclamation) << c.what;
        EXPECT_EQ(run.app.MainWindow(), nullptr) << c.what;
        EXPECT_EQ(own.HookCount(), 0u) << c.what;
        EXPECT_TRUE(run.platform.ShownWindows().empty()) << c.what;
        EXPECT_EQ(own.ProfileFiles().Text(kIni), std::nullopt) << c.what;
    }
}

TEST_F(Lifecycle, MemoryErrorInTheWindowsInitialisationIsToldAndTheWindowShownAllTheSame) {
    ProgramRun run(system);
    // Unlike a failure inside InitInstance, this one strikes when the posted message is handled.
    // The window is already up by then, so it owns the box and the start still counts as
    // successful.
    run.platform.FailNextHookInstallation();
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(BoxTexts(), kMemoryError);
    EXPECT_EQ(system.MessageBoxes()[0].owner, run.Main());
    EXPECT_EQ(run.platform.ShownWindows(), std::vector<Hwnd>{run.Main()});
    EXPECT_EQ(system.HookCount(), 0u);
    EXPECT_EQ(run.CloseAndEnd(), 0) << "a close without a hook to remove";
}

TEST_F(Lifecycle, MemoryErrorAtTheQuestionClosesWithoutSaving) {
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    run.app.Store().InsertApp(std::make_unique<CRegData>("Editor"));
    // The question itself cannot be shown, so no answer is queued for it. The failure is used up
    // by that one box, which leaves the next, the memory error, free to appear.
    run.platform.FailNextMessageBox();
    run.Close();
    ASSERT_EQ(BoxTexts(), kMemoryError);
    EXPECT_EQ(system.MessageBoxes()[0].owner, run.Main());
    EXPECT_FALSE(system.IsWindow(run.Main()));
    EXPECT_EQ(system.HookCount(), 0u);
    EXPECT_NE(Settings(), std::nullopt) << "the placement is still written";
}

TEST_F(Lifecycle, MemoryErrorWritingThePlacementOrTheOptionsIsToldAndTheRunEnds) {
    ProgramRun run(system);
    ASSERT_TRUE(run.Start());
    // The count begins at this call, not at the start of the run, so 0 means the next access: the
    // first write of the placement during the close. It is armed again below for the write in
    // ExitInstance.
    run.platform.FailProfileAccess(0);
    run.Close();
    ASSERT_EQ(BoxTexts(), kMemoryError);
    EXPECT_EQ(system.MessageBoxes()[0].owner, run.Main());
    EXPECT_FALSE(system.IsWindow(run.Main()));
    run.platform.FailProfileAccess(0);
    EXPECT_EQ(run.app.ExitInstance(), 0);
    ASSERT_EQ(system.MessageBoxes().size(), 2u);
    EXPECT_EQ(system.MessageBoxes()[1].text, kMemoryError[0]);
    EXPECT_EQ(system.MessageBoxes()[1].owner, kNoWindow);
}

// A hook that reaches no application, or not those of the other width, or waits for the shared
// words' name, is told in an error box over the shown window, and the program runs on.
TEST(HookTrouble, IsToldOnceTheWindowIsShownAndTheProgramGoesOn) {
    // hooks is the number of hooks left after the trouble: losing the other width leaves the
    // program's own hook in place, so 1, while the other two troubles leave none.
    const struct {
        const char* trouble;
        void (sim::SimPlatform::*fail)();
        StringId text;
        std::size_t hooks;
    } cases[] = {
        {"no application hooked", &sim::SimPlatform::RefuseNextHookInstallation,
         kIdsHookNotInstalled, 0},
        {"the other width unhooked", &sim::SimPlatform::FailOtherWidth, kIdsNarrowHookDown, 1},
        {"the shared name held by another program", &sim::SimPlatform::HoldSharedName,
         kIdsHookNameTaken, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trouble);
        sim::SimSystem system;
        ProgramRun run(system);
        (run.platform.*c.fail)();
        // InitInstance is called directly, because Start would also run the message loop. The
        // checks up to RunUntilIdle need the moment in between, with the window shown and the hook
        // not yet tried.
        ASSERT_TRUE(run.app.InitInstance(kProgram));
        EXPECT_EQ(run.platform.ShownWindows(), std::vector<Hwnd>{run.Main()});
        EXPECT_TRUE(system.MessageBoxes().empty()) << "nothing before the window is shown";
        EXPECT_EQ(system.HookCount(), 0u) << "the hook comes once the window is shown";
        system.RunUntilIdle();
        ASSERT_EQ(system.MessageBoxes().size(), 1u);
        const sim::ShownMessageBox& box = system.MessageBoxes()[0];
        EXPECT_EQ(box.owner, run.Main());
        EXPECT_EQ(box.text, LoadStringCp932(c.text));
        EXPECT_EQ(box.caption, LoadStringCp932(kIdsTitle));
        EXPECT_EQ(box.style, kMbOk | kMbIconExclamation);
        EXPECT_EQ(run.platform.ShownWindows(), std::vector<Hwnd>{run.Main()});
        EXPECT_EQ(system.HookCount(), c.hooks);
        EXPECT_EQ(run.CloseAndEnd(), 0);
    }
}

}  // namespace
}  // namespace qm::test
