// Start-up and close of the program on the simulation.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "posix/host_file_system.h"
#include "res/string_table.h"
#include "tests/store/sample_stores.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

TEST(DirectoryPart, UpToTheLastBackslashOrColon) {
    struct {
        const char* path;
        PathText text;
        const char* directory;
    } cases[] = {
        {"D:\\UTIL\\X.EXE", PathText::kCp932, "D:\\UTIL\\"},
        {"C:X.EXE", PathText::kCp932, "C:"},
        {"D:\\A:B\\X.EXE", PathText::kCp932, "D:\\A:B\\"},
        {"X.EXE", PathText::kCp932, ""},
        // 表 and ソ end in the byte 5C of a backslash: 表示 is 95 5C 8E A6, ソフト 83 5C 83 74
        // 83 67.
        {"C:\\UTIL\\\x95\x5C\x8E\xA6.EXE", PathText::kCp932, "C:\\UTIL\\"},
        {"C:\\\x83\x5C\x83\x74\x83\x67\\X.EXE", PathText::kCp932, "C:\\\x83\x5C\x83\x74\x83\x67\\"},
        // Paths spelt in UTF-8: あ is E3 81 82, whose last byte would be a CP932 lead byte.
        {"C:\\Jos\xC3\xA9\\X.EXE", PathText::kUtf8, "C:\\Jos\xC3\xA9\\"},
        {"C:\\\xE3\x81\x82\\X.EXE", PathText::kUtf8, "C:\\\xE3\x81\x82\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectoryPart(c.path, c.text), c.directory) << c.path;
}

TEST(Startup, FilesLieBesideTheProgram) {
    SimHarness h;
    EXPECT_EQ(h.app.DataPath(), "Z:\\no such directory\\QUIKMN.DAT");
    EXPECT_EQ(h.app.BackupPath(), "Z:\\no such directory\\QUIKMN.BAK");
    EXPECT_EQ(h.app.HelpPath(), "Z:\\no such directory\\QUIKMN.HLP");
    EXPECT_EQ(h.app.Store().GetSize(), 0);
    EXPECT_TRUE(h.system.MessageBoxes().empty()) << "a missing data file is no error";
    EXPECT_EQ(h.system.Cursors(),
              (std::vector<SystemCursor>{SystemCursor::kWait, SystemCursor::kArrow}))
        << "the wait cursor while the data loads";
    EXPECT_EQ(h.system.GetCaption(h.main), LoadStringCp932(kIdsTitle));
    EXPECT_EQ(h.platform.ShownWindows(), std::vector<Hwnd>{h.main});
    EXPECT_EQ(h.system.HookCount(), 1u);
    EXPECT_EQ(h.platform.HookState().mainWindow, h.main);
}

// Both copies run on the same simulated system, each as its own task, which is what lets the
// second one notice the first.
TEST(Startup, SecondCopyBeepsSaysSoAndEnds) {
    SimHarness first;
    sim::SimPlatform secondPlatform(first.system, first.system.CreateTask());
    CMausexApp second(secondPlatform, HostFileSystem());
    EXPECT_FALSE(second.InitInstance("C:\\QUIKMN.EXE"));
    EXPECT_EQ(first.system.Beeps(), std::vector<std::uint32_t>{0});
    // An ASSERT, because the lines below index the first box and an empty list would put them out
    // of range.
    ASSERT_EQ(first.system.MessageBoxes().size(), 1u);
    const sim::ShownMessageBox& box = first.system.MessageBoxes()[0];
    // The box has no owner, as the second copy gives up before it has a main window.
    EXPECT_EQ(box.owner, kNoWindow);
    EXPECT_EQ(box.text, LoadStringCp932(kIdsAlreadyRunning));
    EXPECT_EQ(box.caption, LoadStringCp932(kIdsTitle));
    EXPECT_EQ(box.style, kMbOk | kMbIconExclamation);
    EXPECT_EQ(second.MainWindow(), nullptr);
    // The one hook is that of the first copy: the second has neither added its own nor removed it.
    EXPECT_EQ(first.system.HookCount(), 1u);
}

// A start while the first copy is ending (its close takes seconds where the system waits for
// the window manager) waits for that end, then starts; a copy that does not end is told of.
TEST(Startup, ASecondCopyStartedWhileTheFirstEndsWaitsForItAndStarts) {
    for (const bool ends : {true, false}) {
        sim::SimSystem system;
        auto first = std::make_unique<sim::SimPlatform>(system, system.CreateTask());
        auto firstApp = std::make_unique<CMausexApp>(*first, HostFileSystem());
        ASSERT_TRUE(firstApp->InitInstance("C:\\QUIKMN.EXE"));
        system.RunUntilIdle();
        system.SendMessage(firstApp->MainWindow()->Window(), kWmClose, 0, 0);
        if (ends) {
            system.WhileWaitingForName([&] {
                firstApp->ExitInstance();
                firstApp.reset();
                first.reset();
            });
        }
        sim::SimPlatform secondPlatform(system, system.CreateTask());
        CMausexApp second(secondPlatform, HostFileSystem());
        EXPECT_EQ(second.InitInstance("C:\\QUIKMN.EXE"), ends) << ends;
        EXPECT_EQ(first == nullptr, ends) << "the first ended in the wait";
        EXPECT_EQ(system.MessageBoxes().empty(), ends) << ends;
        EXPECT_EQ(second.MainWindow() != nullptr, ends);
    }
}

// A copy that has not begun to end is no reason to wait.
TEST(Startup, ACopyThatRunsOnIsNotWaitedFor) {
    SimHarness first;
    bool waited = false;
    first.system.WhileWaitingForName([&] { waited = true; });
    sim::SimPlatform secondPlatform(first.system, first.system.CreateTask());
    CMausexApp second(secondPlatform, HostFileSystem());
    EXPECT_FALSE(second.InitInstance("C:\\QUIKMN.EXE"));
    EXPECT_FALSE(waited);
    ASSERT_EQ(first.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(first.system.MessageBoxes()[0].text, LoadStringCp932(kIdsAlreadyRunning));
}

// Gives the closing tests a modified store and real files to save to. The directory name contains
// the process id, so test processes running at the same time do not share files, and TearDown
// removes it so that the next test starts without a data file.
class CloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both paths are redirected before a test can close the program, so a save goes to the
        // temporary directory.
        h.app.SetDataPath((dir / "QUIKMN.DAT").string());
        h.app.SetBackupPath((dir / "QUIKMN.BAK").string());
        std::filesystem::create_directories(dir);
        h.Register("Editor", {{101, "Open"}});  // the store is now modified
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quikmn-close-" + std::to_string(::getpid()));
    SimHarness h;
};

TEST_F(CloseTest, CancelKeepsEverythingRunning) {
    // The answer is set up beforehand, because the question is asked while SendMessage is still
    // running.
    h.system.AnswerNextMessageBox(kIdCancel);
    h.system.SendMessage(h.main, kWmClose, 0, 0);
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsSaveQuestion));
    EXPECT_EQ(h.system.MessageBoxes()[0].style, kMbYesNoCancel | kMbIconQuestion);
    EXPECT_EQ(h.system.MessageBoxes()[0].owner, h.main);
    EXPECT_TRUE(h.system.IsWindow(h.main));
    EXPECT_EQ(h.system.HookCount(), 1u);
    // Cancel must not save either, so no data file may have appeared.
    EXPECT_FALSE(std::filesystem::exists(h.app.DataPath()));
}

// Each pass needs a harness of its own, since closing destroys the main window, but both use the
// fixture's paths. The order of the answers matters: No comes first, while the file does not exist
// yet. After a Yes the file would be there, and the check that No writes nothing would fail.
TEST_F(CloseTest, NoClosesWithoutSavingAndYesSavesFirst) {
    for (int answer : {kIdNo, kIdYes}) {
        SimHarness other;
        other.app.SetDataPath(h.app.DataPath());
        other.app.SetBackupPath(h.app.BackupPath());
        other.Register("Editor", {{101, "Open"}});
        other.system.AnswerNextMessageBox(answer);
        // The exit button closes as the close command does.
        other.system.SendMessage(other.main, kWmCommand, kIdOk, 0x99);
        EXPECT_FALSE(other.system.IsWindow(other.main)) << answer;
        EXPECT_EQ(other.system.HookCount(), 0u) << answer;
        EXPECT_EQ(std::filesystem::exists(h.app.DataPath()), answer == kIdYes) << answer;
    }
}

// Nothing is registered here, so the store is unmodified and no answer has to be set up for a
// question.
TEST(Startup, UnmodifiedStoreClosesWithoutAsking) {
    SimHarness h;
    h.system.SendMessage(h.main, kWmClose, 0, 0);
    EXPECT_TRUE(h.system.MessageBoxes().empty());
    EXPECT_FALSE(h.system.IsWindow(h.main));
}

// The same query is made twice: the first meets the simulated failure and returns 0, the second
// must succeed, which shows that the failure left no state behind to block it.
TEST(TargetLookupMemory, RunningOutOfMemoryIsReportedAndLeavesNothingPending) {
    SimHarness h;
    h.Register("Editor", {{101, "Open"}});
    sim::FakeTargetApp editor(h.system, "Editor");
    // Set after the registration and the target window are in place, so that the failure falls in
    // the query.
    h.platform.FailNextCaptionRead();
    EXPECT_EQ(h.Query(editor.Edit(), 11), 0);
    EXPECT_FALSE(h.TargetPending());
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsMemoryError));
    EXPECT_EQ(h.system.MessageBoxes()[0].owner, h.main);
    EXPECT_EQ(h.system.MessageBoxes()[0].style, kMbOk | kMbIconExclamation);
    EXPECT_EQ(h.Query(editor.Edit(), 11), 1) << "the next click works";
}

}  // namespace
}  // namespace qm::test
