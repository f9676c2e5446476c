#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "popup/target_lookup.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;

class TargetLookupTest : public ::testing::Test {
protected:
    std::optional<PopupTarget> Find(Hwnd pressed, std::uint16_t button) {
        return FindPopupTarget(h.platform, h.app.Store(), pressed, button);
    }

    SimHarness h;
};

TEST_F(TargetLookupTest, ChildWindowOfARegisteredApplicationMakesItsTopLevelTheTarget) {
    CRegData& reg = h.Register("Editor", {{101, "Open"}});
    FakeTargetApp editor(h.system, "Editor - MEMO.TXT");
    const std::optional<PopupTarget> target = Find(editor.Edit(), 11);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->reg, &reg);
    EXPECT_EQ(target->window, editor.TopLevel());
    EXPECT_EQ(target->button, 11);
}

TEST_F(TargetLookupTest, Refusals) {
    h.Register("Editor", {{101, "Open"}});
    h.Register("Seps", {{0, ""}});  // a list of only separators is not empty
    h.Register("\x83\x81\x83\x82" + std::string(59, 'x'), {{1, "t"}});  // 63 bytes
    FakeTargetApp editor(h.system, "Editor - MEMO.TXT");
    FakeTargetApp stranger(h.system, "Calculator");
    FakeTargetApp untitled(h.system, "");
    FakeTargetApp seps(h.system, "Seps");
    FakeTargetApp longCaption(h.system, "\x83\x81\x83\x82" + std::string(70, 'x'));
    FakeTargetApp brokenLead(h.system, "Edito\x83");
    const Hwnd dialog = editor.OpenDialog("Editor");
    const Hwnd own = h.system.CreateWindow(h.task, {"Editor", h.main, 0, {}, nullptr});

    struct Case {
        const char* what;
        Hwnd window;
        std::uint16_t code;
        std::intptr_t answer;
    } cases[] = {
        {"the program's main window", h.main, 11, 0},
        {"another window of the program", own, 11, 0},
        {"a dialog with the modal frame", dialog, 11, 0},
        {"a control inside that dialog", editor.DialogButton(), 11, 0},
        {"an unregistered application", stranger.Edit(), 11, 0},
        {"an empty caption", untitled.TopLevel(), 11, 0},
        {"the right list is empty", editor.Edit(), 12, 0},
        {"code 13 picks the middle list", editor.Edit(), 13, 1},
        {"only separators", seps.TopLevel(), 11, 1},
        {"a caption over 63 bytes is cut", longCaption.TopLevel(), 11, 1},
        {"a broken trailing lead byte", brokenLead.TopLevel(), 11, 0},
        {"a window that no longer exists", 0xDEAD0, 11, 0},
    };
    std::uint16_t serial = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(Find(c.window, c.code).has_value(), c.answer == 1) << c.what;
        // And the same through the main window, each as a new query of the hook (which drops
        // the target of the one before, for which no popup came): pending exactly on 1.
        EXPECT_EQ(h.Query(c.window, c.code, serial++), c.answer) << c.what;
        EXPECT_EQ(h.TargetPending(), c.answer == 1) << c.what;
    }
}

// The caption first, exact or by its leading part; the program file of the window's process
// only when no caption registration matches.
TEST_F(TargetLookupTest, CaptionBeforeProgramFile) {
    CRegData& editor = h.Register("Editor", {{101, "Open"}});
    CRegData& program = h.Register("editor.exe", {{102, "Save"}}, {{103, "Close"}});
    CRegData& viewer = h.Register("VIEWER.EXE", {{104, "Zoom"}});
    CRegData& captionLikeProgram = h.Register("notes.exe", {{105, "Print"}});

    const struct {
        const char* what;
        const char* caption;
        const char* programFile;
        std::uint16_t code;
        const CRegData* found;  // nullptr: no popup
    } cases[] = {
        {"caption exact, program also registered", "Editor", "editor.exe", 11, &editor},
        {"caption's leading part, program also registered", "Editor - MEMO.TXT", "editor.exe", 11,
         &editor},
        {"the caption matches nothing: the program", "MEMO.TXT - Editor", "editor.exe", 11,
         &program},
        {"the program file in another case", "MEMO.TXT - Editor", "EDITOR.EXE", 11, &program},
        {"registered in upper case, run in lower", "a.png - Viewer", "viewer.exe", 11, &viewer},
        {"no caption at all: the program", "", "Editor.exe", 11, &program},
        {"neither", "MEMO.TXT - Editor", "other.exe", 11, nullptr},
        {"a program file that only begins with the name", "x", "editor.exe.exe", 11, nullptr},
        {"the program's right list", "MEMO.TXT - Editor", "editor.exe", 12, &program},
        {"a matching caption without that button's items hides the program", "Editor", "editor.exe",
         12, nullptr},
        {"the program has no items for the button", "a.png", "viewer.exe", 12, nullptr},
        {"a caption that begins like a program registration matches as a caption", "notes.exe - x",
         "other.exe", 11, &captionLikeProgram},
    };
    for (const auto& c : cases) {
        const sim::TaskId task = h.system.CreateTask(c.programFile);
        const Hwnd top = h.system.CreateWindow(task, {c.caption, kNoWindow, 0, {}, nullptr});
        const Hwnd child = h.system.CreateWindow(task, {"", top, 0, {}, nullptr});
        const std::optional<PopupTarget> target = Find(child, c.code);
        EXPECT_EQ(target ? target->reg : nullptr, c.found) << c.what;
        EXPECT_EQ(target ? target->window : kNoWindow, c.found ? top : kNoWindow) << c.what;
        h.system.EndTask(task);
    }
}

TEST_F(TargetLookupTest, EmptyStoreAnswersNo) {
    FakeTargetApp editor(h.system, "Editor");
    EXPECT_FALSE(Find(editor.Edit(), 11));
    EXPECT_EQ(h.Query(editor.Edit(), 11), 0);
}

TEST_F(TargetLookupTest, OneQueryOfTheHookMakesOneTargetPending) {
    h.Register("Editor", {{101, "Open"}});
    FakeTargetApp editor(h.system, "Editor - MEMO.TXT");
    FakeTargetApp other(h.system, "Editor");
    EXPECT_EQ(h.Query(editor.Edit(), 11, 7), 1);
    // The same query once more is refused and leaves the target alone.
    EXPECT_EQ(h.Query(other.Edit(), 11, 7), 0);
    EXPECT_TRUE(h.TargetPending());
}

TEST_F(TargetLookupTest, QueryThatTheHookIsNotMakingIsRefused) {
    h.Register("Editor", {{101, "Open"}});
    FakeTargetApp editor(h.system, "Editor");
    // Sent by some other application, at any time: nothing may be left pending.
    EXPECT_EQ(h.system.SendMessage(h.main, kUmQueryButton, editor.Edit(), 11), 0);
    EXPECT_FALSE(h.TargetPending());
    h.system.PostMessage(h.main, kUmQueryButton, editor.Edit(), 11);
    h.system.PostMessage(h.main, kUmShowPopup, 0, 0);
    h.system.PostMessage(h.main, kUmMenuCaptured, editor.TopLevel(), 0x116);
    h.system.RunUntilIdle();
    EXPECT_FALSE(h.TargetPending());
    EXPECT_TRUE(h.system.Popups().empty());
}

// The hook stops waiting for an answer after a bound. Its query's answer may then come late,
// while the hook is making its next query in the same window.
TEST_F(TargetLookupTest, QueryTheHookHasGivenUpOnLeavesNothingThatBlocksLaterClicks) {
    h.Register("Editor", {{101, "Open"}});
    FakeTargetApp editor(h.system, "Editor");
    SharedHookState& state = h.platform.HookState();
    const auto query = [&](std::uint16_t serial) {
        return h.system.SendMessage(h.main, kUmQueryButton, editor.Edit(),
                                    11 | static_cast<std::intptr_t>(serial) << 16);
    };

    // Answered 1 just as the hook gave up: no popup message ever comes for it.
    state.queryWindow = editor.Edit();
    state.querySerial = 5;
    EXPECT_EQ(query(5), 1);
    // The next press, in the same window: its query is answered all the same.
    state.querySerial = 6;
    EXPECT_EQ(query(6), 1);
    // And a late query of the last press, reaching the main window during the one after it,
    // is not taken for it.
    state.querySerial = 7;
    EXPECT_EQ(query(6), 0);
    EXPECT_EQ(query(7), 1);
    state.queryWindow = kNoWindow;

    h.system.PostMessage(h.main, kUmShowPopup, 0, 0);
    h.system.RunUntilIdle();
    EXPECT_EQ(h.system.Popups().size(), 1u);
    EXPECT_FALSE(h.TargetPending());
}

}  // namespace
}  // namespace qm::test
