// The About dialog on the simulation, opened from the main window's help button.
#include <gtest/gtest.h>

#include "platform/control_messages.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_sequence.h"
#include "ui/about_dlg.h"
#include "ui/control_ids.h"

namespace qm::test {
namespace {

// The main window must own the dialog in each case, and no ending but the help button may start
// the viewer.
TEST(AboutDlg, EndsWithoutHelpByEveryOtherWay) {
    const std::vector<std::pair<const char*, std::function<void(DialogScript&)>>> endings = {
        {"the exit button", [](DialogScript& u) { u.Click(kIdOk); }},
        {"Enter", [](DialogScript& u) { u.Key(kVkReturn); }},
        {"Escape", [](DialogScript& u) { u.Key(kVkEscape); }},
        {"the close command", [](DialogScript& u) { u.Close(); }},
    };
    for (const auto& [name, end] : endings) {
        // A new program for each ending, so that the dialog count of 1 and the empty help list
        // belong to this ending alone.
        SimHarness h;
        DialogScript user{h};
        // The ending is queued before the dialog exists: the click on the main button returns only
        // after the modal dialog has ended, so there is no later moment to script it.
        end(user);
        user.ClickMainButton(QM_MAIN_HELP);
        ASSERT_EQ(h.platform.Dialogs().size(), 1u) << name;
        EXPECT_EQ(h.platform.Dialogs()[0].name, "AboutDlg") << name;
        EXPECT_EQ(h.platform.Dialogs()[0].owner, h.main) << name;
        EXPECT_FALSE(h.platform.Dialogs()[0].abandoned) << name;
        EXPECT_TRUE(h.platform.HelpRequests().empty()) << name;
        EXPECT_EQ(h.platform.Help().Window(), kNoWindow) << name;
    }
}

TEST(AboutDlg, HelpOpensTheIndexForTheMainWindowAndEndsTheDialog) {
    SimHarness h;
    DialogScript user{h};
    h.app.SetHelpPath(QUIKMN_HELP_FILE);  // the main window keeps a reference to it
    user.Click(QM_ABOUT_HELP);
    user.Click(kIdOk);  // left over when the help button ends the dialog itself
    user.ClickMainButton(QM_MAIN_HELP);

    ASSERT_EQ(h.platform.Dialogs().size(), 1u);
    EXPECT_EQ(h.platform.Dialogs()[0].result, kIdOk);
    // Two clicks were queued and one was used. If the help button had left the dialog open, the
    // exit click would have been used as well and none would be left.
    EXPECT_EQ(h.system.ScriptLeft(), 1u) << "the dialog ended at the help button";
    ASSERT_EQ(h.platform.HelpRequests().size(), 1u);
    EXPECT_EQ(h.platform.HelpRequests()[0].owner, h.main) << "not the About box";
    EXPECT_EQ(h.platform.HelpRequests()[0].file, h.app.HelpPath());
    EXPECT_EQ(h.platform.HelpRequests()[0].command, kHelpIndex);
    // Read after the dialog has ended, so a viewer tied to the dialog's lifetime would already be
    // gone.
    const Hwnd viewer = h.platform.Help().Window();
    EXPECT_TRUE(h.system.IsWindow(viewer)) << "the viewer outlives the About box";
    ASSERT_NE(h.platform.Help().CurrentTopic(), nullptr);
    EXPECT_EQ(h.platform.Help().CurrentTopic()->id, "index");

    h.system.SendMessage(h.main, kWmClose, 0, 0);
    EXPECT_FALSE(h.system.IsWindow(h.main));
    EXPECT_FALSE(h.system.IsWindow(viewer)) << "closing the program closes the viewer";
    // The first request opened the index; closing the main window adds the second, which must name
    // the same owner.
    ASSERT_EQ(h.platform.HelpRequests().size(), 2u);
    EXPECT_EQ(h.platform.HelpRequests()[1].command, kHelpQuit);
    EXPECT_EQ(h.platform.HelpRequests()[1].owner, h.main);
}

// The flow as the messages of the main window, the About box and the viewer: the viewer is
// made while the About box is still open, and the box ends right after.
TEST(AboutDlg, HelpFlowAsMessages) {
    enum Role { kMain = 1, kAbout, kViewer };
    SimHarness h;
    DialogScript user{h};
    h.app.SetHelpPath(QUIKMN_HELP_FILE);
    user.Click(QM_ABOUT_HELP);
    // Cleared after the start and before the click, so the program's start-up messages do not
    // count as part of the flow.
    h.system.ClearMessageLog();
    user.ClickMainButton(QM_MAIN_HELP);
    ASSERT_EQ(h.platform.Dialogs().size(), 1u);
    // The viewer's row stands between the help command and the dialog's destruction, so a dialog
    // that closed first and opened help afterwards would fail.
    static const ExpectedMessage kFlow[] = {
        {kMain, kWmCommand, kSent | kWParam, CommandWParam(QM_MAIN_HELP, kBnClicked)},
        {kAbout, kWmInitDialog, kSent},
        {kAbout, kWmCommand, kSent | kWParam, CommandWParam(QM_ABOUT_HELP, kBnClicked)},
        {kViewer, kWmInitDialog, kSent},
        {kAbout, kWmDestroy, kSent},
    };
    // The roles are mapped after the run because two of the windows did not exist before it. The
    // dialog is destroyed by now, but its recorded handle still identifies its messages in the
    // log.
    EXPECT_TRUE(CheckSequence(h.system, kFlow,
                              {{kMain, h.main},
                               {kAbout, h.platform.Dialogs()[0].window},
                               {kViewer, h.platform.Help().Window()}}));
}

}  // namespace
}  // namespace qm::test
