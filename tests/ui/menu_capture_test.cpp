// A menu command chosen in another application while the registration dialog is open in
// capture mode: caught by the hook, put into the dialog with the proposals of its split points.
#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "tests/support/registration_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;

const std::string kMemo = "\x83\x81\x83\x82\x92\xA0";                                 // メモ帳
const std::string kOpenFile = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD";  // ファイルを開く

std::unique_ptr<CRegList> StoreOf(std::initializer_list<const char*> names) {
    auto store = std::make_unique<CRegList>();
    for (const char* name : names) store->InsertApp(MakeReg(name, {{101, "Open"}}));
    return store;
}

class MenuCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { h.Open(); }

    std::unique_ptr<CRegList> store = StoreOf({});
    RegistrationHarness h{*store};
};

TEST_F(MenuCaptureTest, ACaughtCommandFillsTheDialogAndNeverReachesItsApplication) {
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    EXPECT_TRUE(h.editor.Commands().empty());
    EXPECT_EQ(h.Text(IDC_APP_EDIT), "Untitled - Editor");
    EXPECT_EQ(h.Selected(IDC_APP_EDIT), "Untitled ");
    EXPECT_EQ(h.Text(IDC_TITLE_EDIT), "&Time/Date");
    EXPECT_EQ(h.Selected(IDC_TITLE_EDIT), "&Time/Date");
    EXPECT_EQ(h.reg.m_nCommandID, FakeTargetApp::kTimeDate);
    EXPECT_EQ(h.reg.m_nTitleSelEnd, -1);
    EXPECT_EQ(h.reg.m_nAppSelEnd, 9);
    EXPECT_TRUE(h.Focused(IDC_APP_EDIT));
    ASSERT_FALSE(h.platform.FrontWindows().empty());
    EXPECT_EQ(h.platform.FrontWindows().back(), h.dialog);
    EXPECT_EQ(h.Dlg().m_pCurReg, nullptr);
}

TEST_F(MenuCaptureTest, ProposalsForCaptionsAndTitles) {
    const Hmenu edit = h.system.GetSubMenu(h.editor.MenuBar(), 0);
    struct Case {
        std::string caption;
        std::string title;
        std::string appText;  // what the application edit holds
        std::string appProposal;
        std::string titleProposal;
    } cases[] = {
        {kMemo + " - MEMO.TXT", kOpenFile + "(&O)...", kMemo + " - MEMO.TXT", kMemo + " ",
         kOpenFile},
        {"[x] Editor", "A(1)(&B)", "[x] Editor", "", "A(1)"},
        {"Editor", "Open", "Editor", "Editor", "Open"},
        {std::string(70, 'x'), "", std::string(63, 'x'), std::string(63, 'x'), ""},
        {std::string(61, 'x') + kMemo, "t", std::string(61, 'x') + "\x83\x81",
         std::string(61, 'x') + "\x83\x81", "t"},
        {std::string(62, 'x') + kMemo, "t", std::string(62, 'x'), std::string(62, 'x'), "t"},
        {std::string(63, 'x'), "t", std::string(63, 'x'), std::string(63, 'x'), "t"},
        {"ab\x82", "t", "ab\x82", "ab", "t"},
    };
    std::uint16_t id = 0x500;
    for (const Case& c : cases) {
        h.system.SetCaption(h.editor.TopLevel(), c.caption);
        h.system.AppendMenu(edit, kMfString, ++id, c.title);
        h.Choose(h.editor, id);
        EXPECT_EQ(h.Text(IDC_APP_EDIT), c.appText) << c.caption;
        EXPECT_EQ(h.Selected(IDC_APP_EDIT), c.appProposal) << c.caption;
        EXPECT_EQ(h.Text(IDC_TITLE_EDIT), c.title) << c.caption;
        EXPECT_EQ(h.Selected(IDC_TITLE_EDIT), c.titleProposal) << c.caption;
        EXPECT_EQ(h.reg.m_nCommandID, id);
    }
}

TEST_F(MenuCaptureTest, TheSecondOfTwoQuickCatchesWins) {
    h.system.PostMessage(h.editor.TopLevel(), kWmCommand, FakeTargetApp::kTimeDate, 0);
    h.system.PostMessage(h.editor.TopLevel(), kWmCommand, FakeTargetApp::kWordWrap, 0);
    h.system.RunUntilIdle();
    EXPECT_TRUE(h.editor.Commands().empty());
    EXPECT_EQ(h.Text(IDC_TITLE_EDIT), "&Word Wrap");
    EXPECT_EQ(h.reg.m_nCommandID, FakeTargetApp::kWordWrap);
}

TEST_F(MenuCaptureTest, NoTitleWithoutAMenuBarOrAnEntryOfThatCommand) {
    h.Choose(h.editor, 0x999);
    EXPECT_EQ(h.Text(IDC_APP_EDIT), "Untitled - Editor");
    EXPECT_EQ(h.Text(IDC_TITLE_EDIT), "");
    EXPECT_EQ(h.reg.m_nCommandID, 0x999);

    const Hwnd find = h.editor.OpenDialog("Find");
    h.system.PostMessage(find, kWmCommand, 0x120, 0);
    h.system.RunUntilIdle();
    EXPECT_EQ(h.Text(IDC_APP_EDIT), "Find");
    EXPECT_EQ(h.Text(IDC_TITLE_EDIT), "");
    EXPECT_EQ(h.reg.m_nCommandID, 0x120);
}

TEST_F(MenuCaptureTest, AWindowGoneBeforeTheCatchIsHandledGivesEmptyTexts) {
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    {
        FakeTargetApp gone(h.system, "Gone - Editor");
        h.system.PostMessage(gone.TopLevel(), kWmCommand, FakeTargetApp::kCut, 0);
        // Its retrieval runs the hook, which posts the catch; then the application ends.
        h.system.PumpTask(gone.Task());
    }
    h.system.RunUntilIdle();
    EXPECT_EQ(h.Text(IDC_APP_EDIT), "");
    EXPECT_EQ(h.Text(IDC_TITLE_EDIT), "");
    EXPECT_EQ(h.reg.m_nCommandID, FakeTargetApp::kCut);
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

TEST_F(MenuCaptureTest, CatchesThatAreNoCaptureChangeNothing) {
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    struct Case {
        const char* what;
        bool dialogOpen;
        std::uint16_t captureMode;
        Hwnd window;
    } cases[] = {
        {"after the dialog has closed", false, 0, h.editor.TopLevel()},
        {"while the dialog edits an item", true, 0, h.editor.TopLevel()},
        {"from the program's own window", true, 1, h.main},
        {"from the dialog itself", true, 1, h.dialog},
    };
    for (const Case& c : cases) {
        h.Dlg().m_pRegDlg = c.dialogOpen ? &h.reg : nullptr;
        h.platform.HookState().g_bCaptureMode = c.captureMode;
        h.system.PostMessage(h.main, kUmMenuCaptured, c.window, FakeTargetApp::kCut);
        h.system.RunUntilIdle();
        EXPECT_EQ(h.Text(IDC_APP_EDIT), "Untitled - Editor") << c.what;
        EXPECT_EQ(h.Text(IDC_TITLE_EDIT), "&Time/Date") << c.what;
        EXPECT_EQ(h.reg.m_nCommandID, FakeTargetApp::kTimeDate) << c.what;
    }
}

TEST_F(MenuCaptureTest, WithoutCaptureModeTheApplicationCarriesItsCommandOut) {
    h.Close();
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    EXPECT_EQ(h.editor.Commands(), std::vector<std::uint16_t>{FakeTargetApp::kTimeDate});
}

struct ComboCase {
    std::initializer_list<const char*> names;
    std::string caption;
    std::string selected;  // the combobox's text afterwards
    std::string proposal;
};

TEST(CaptureSelectsApplication, TheFirstEntryInTheComboboxOrderThatLeadsTheCaption) {
    const ComboCase cases[] = {
        {{"Editor", "Editor - A"}, "Editor - A.TXT", "Editor", "Editor"},
        {{"editor - a", "Editor"}, "editor - a.txt", "editor - a", "editor - a"},
        {{"Calc"}, "Editor - A.TXT", "", "Editor "},
        {{"Editor - A"}, "Editor", "", "Editor"},
    };
    for (const ComboCase& c : cases) {
        auto store = StoreOf(c.names);
        RegistrationHarness h{*store};
        h.Open();
        h.system.SetCaption(h.editor.TopLevel(), c.caption);
        h.Choose(h.editor, FakeTargetApp::kCut);
        EXPECT_EQ(h.system.GetCaption(h.Control(IDC_APP_COMBO)), c.selected) << c.caption;
        EXPECT_EQ(h.Selected(IDC_APP_EDIT), c.proposal) << c.caption;
        if (c.selected.empty()) {
            EXPECT_EQ(h.Dlg().m_pCurReg, nullptr);
            EXPECT_TRUE(h.Rows(IDC_MIDDLE_LIST).empty());
        } else {
            ASSERT_NE(h.Dlg().m_pCurReg, nullptr);
            EXPECT_EQ(h.Dlg().m_pCurReg->m_strName, c.selected);
            EXPECT_EQ(h.Rows(IDC_MIDDLE_LIST), std::vector<std::string>{"Open"});
        }
    }
}

}  // namespace
}  // namespace qm::test
