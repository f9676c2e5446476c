/*
 * Asks the program's main window, through a simulated system, about a mouse button used over some
 * window, and checks which window it takes as the target. A test registers menu entries under a
 * name, opens fake applications with captions and queries one of their windows with a button code.
 * A yes is answered with 1 and leaves a target pending in the dialog object; while it is pending,
 * the next query is refused. The last test sends the messages directly, without the harness posing
 * as the hook.
 */
#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;

class TargetLookupTest : public ::testing::Test {
protected:
    SimHarness h;
};

TEST_F(TargetLookupTest, ChildWindowOfARegisteredApplicationMakesItsTopLevelTheTarget) {
    CRegData& reg = h.Register("Editor", {{101, "Open"}});
    FakeTargetApp editor(h.system, "Editor - MEMO.TXT");
    // The query names the edit control, but the caption that counts is that of the window above
    // it, where the document's name follows the registered one.
    EXPECT_EQ(h.Query(editor.Edit(), 11), 1);
    EXPECT_EQ(h.dlg.m_pTargetReg, &reg);
    EXPECT_EQ(h.dlg.m_hwndTarget, editor.TopLevel());
    EXPECT_EQ(h.dlg.m_nTargetButton, 11);

    // One at a time: a second query is refused and leaves the first target alone.
    FakeTargetApp other(h.system, "Editor");
    EXPECT_EQ(h.Query(other.Edit(), 11), 0);
    EXPECT_EQ(h.dlg.m_hwndTarget, editor.TopLevel());
}

TEST_F(TargetLookupTest, Refusals) {
    h.Register("Editor", {{101, "Open"}});
    h.Register("Seps", {{0, ""}});  // a list of only separators is not empty
    h.Register("\x83\x81\x83\x82" + std::string(59, 'x'), {{1, "t"}});  // 63 bytes
    FakeTargetApp editor(h.system, "Editor - MEMO.TXT");
    FakeTargetApp stranger(h.system, "Calculator");
    FakeTargetApp untitled(h.system, "");
    FakeTargetApp seps(h.system, "Seps");
    // 74 bytes; cut to 63 it leaves the two katakana and 59 x, exactly the name registered above.
    FakeTargetApp longCaption(h.system, "\x83\x81\x83\x82" + std::string(70, 'x'));
    FakeTargetApp brokenLead(h.system, "Edito\x83");
    // This window and the next carry a registered caption, so only the modal frame and the owning
    // task can be the reason to refuse them.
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
    for (const Case& c : cases) {
        EXPECT_EQ(h.Query(c.window, c.code), c.answer) << c.what;
        EXPECT_EQ(h.TargetPending(), c.answer == 1) << c.what;
        // Ends the pending state. Left in place after a yes, it would turn every later row into a
        // refused second query.
        h.dlg.m_pTargetReg = nullptr;
    }
}

TEST_F(TargetLookupTest, EmptyStoreAnswersNo) {
    FakeTargetApp editor(h.system, "Editor");
    EXPECT_EQ(h.Query(editor.Edit(), 11), 0);
}

TEST_F(TargetLookupTest, QueryThatTheHookIsNotMakingIsRefused) {
    h.Register("Editor", {{101, "Open"}});
    FakeTargetApp editor(h.system, "Editor");
    // Sent by some other application, at any time: nothing may be left pending.
    EXPECT_EQ(h.system.SendMessage(h.main, kUmQueryButton, editor.Edit(), 11), 0);
    EXPECT_FALSE(h.TargetPending());
    // Nothing posted is handled until the system runs. The refused query must then leave the two
    // messages behind it nothing to open a popup for.
    h.system.PostMessage(h.main, kUmQueryButton, editor.Edit(), 11);
    h.system.PostMessage(h.main, kUmShowPopup, 0, 0);
    h.system.PostMessage(h.main, kUmMenuCaptured, editor.TopLevel(), 0x116);
    h.system.RunUntilIdle();
    EXPECT_FALSE(h.TargetPending());
    EXPECT_TRUE(h.system.Popups().empty());
}

}  // namespace
}  // namespace qm::test
