// A menu command chosen in another application while the registration dialog is open in
// capture mode: caught by the hook, put into the dialog with the proposals of its split points.
#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "res/dialog_templates.h"
#include "res/string_table.h"
#include "tests/support/registration_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;

// Posts menu commands to simulated applications and checks what arrives in the registration
// dialog: the application's name, the item's title, the command ID and the part of each text
// proposed as a selection. The hook takes the command as its application retrieves it and posts a
// private message to the main window, which passes it on only if the dialog is open, capture mode
// is on and the window is not the program's own. Most tests open the dialog and pump messages
// themselves; those of CaptureRunTest let the dialog run its own loop, so their input is scripted
// beforehand.
const std::string kMemo = "\x83\x81\x83\x82\x92\xA0";  // メモ帳
const std::string kOpenFile =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD";  // ファイルを開く

// Gives each name one middle item, "Open", so a test can recognise a registration by that row. An
// empty list makes an empty store.
std::unique_ptr<CRegList> StoreOf(std::initializer_list<const char*> names) {
    auto store = std::make_unique<CRegList>();
    for (const char* name : names) store->InsertApp(MakeReg(name, {{101, "Open"}}));
    return store;
}

class MenuCaptureTest : public ::testing::Test {
protected:
    // Opening the dialog here also puts the tests in capture mode, so a command chosen afterwards
    // is caught.
    void SetUp() override { h.Open(); }

    std::unique_ptr<CRegList> store = StoreOf({});
    RegistrationHarness h{*store};
};

TEST_F(MenuCaptureTest, ACaughtCommandFillsTheDialogAndNeverReachesItsApplication) {
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    EXPECT_TRUE(h.editor.Commands().empty());
    // The caption's leading part names the document: the program file is proposed.
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "editor.exe");
    EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), "editor.exe");
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "&Time/Date");
    EXPECT_EQ(h.Selected(QM_REG_TITLE_EDIT), "&Time/Date");
    EXPECT_EQ(h.reg.CommandID(), FakeTargetApp::kTimeDate);
    EXPECT_EQ(h.reg.TitleSelection().end, -1);
    EXPECT_EQ(h.reg.AppSelection().end, 10);
    EXPECT_TRUE(h.Focused(QM_REG_APP_EDIT));
    ASSERT_FALSE(h.platform.FrontWindows().empty());
    EXPECT_EQ(h.platform.FrontWindows().back(), h.dialog);
    EXPECT_EQ(h.Dlg().Lists().CurrentReg(), nullptr);
}

// A program in the background may not take the foreground by itself: the hook, inside the
// application whose menu was chosen, lets it, so that the dialog comes in front of that.
TEST_F(MenuCaptureTest, TheDialogComesToTheFrontThoughTheForegroundIsLocked) {
    h.platform.LockForeground();
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "&Time/Date");
    ASSERT_FALSE(h.platform.FrontWindows().empty());
    EXPECT_EQ(h.platform.FrontWindows().back(), h.dialog);
}

// Of a window whose program file cannot be read: the caption's split is all there is.
TEST_F(MenuCaptureTest, ProposalsForCaptionsAndTitles) {
    FakeTargetApp target(h.system, "", {100, 100}, "");
    const Hmenu edit = h.system.GetSubMenu(target.MenuBar(), 0);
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
        h.system.SetCaption(target.TopLevel(), c.caption);
        h.system.AppendMenu(edit, kMfString, ++id, c.title);
        h.Choose(target, id);
        EXPECT_EQ(h.Text(QM_REG_APP_EDIT), c.appText) << c.caption;
        EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), c.appProposal) << c.caption;
        EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), c.title) << c.caption;
        EXPECT_EQ(h.Selected(QM_REG_TITLE_EDIT), c.titleProposal) << c.caption;
        EXPECT_EQ(h.reg.CommandID(), id);
    }
}

// The caption's proposal and the program file's, and which one the dialog starts with.
TEST(CaptureProposesNames, TheCaptionOrTheProgramFile) {
    const std::string byCaption(LoadStringCp932(kIdsNameByCaption));
    const std::string beyond(LoadStringCp932(kIdsNameByCaptionBeyondCp932));
    const std::string byProgram(LoadStringCp932(kIdsNameByProgram));
    const struct {
        const char* what;
        std::initializer_list<const char*> names;
        std::string caption;
        bool captionIsCp932;
        std::string programFile;
        std::vector<std::string> rows;
        int row;                   // the one chosen
        std::string proposal;      // what the application edit has selected
        std::string registration;  // the main window's selection
    } cases[] = {
        {"nothing registered, the caption names the document: the program file",
         {},
         "Untitled - Editor",
         true,
         "editor.exe",
         {byCaption, byProgram + "editor.exe"},
         1,
         "editor.exe",
         ""},
        {"nothing registered, the caption names the program: the caption",
         {},
         "Editor",
         true,
         "editor.exe",
         {byCaption, byProgram + "editor.exe"},
         0,
         "Editor",
         ""},
        {"the caption registered",
         {"Untitled", "editor.exe"},
         "Untitled - Editor",
         true,
         "editor.exe",
         {byCaption, byProgram + "editor.exe"},
         0,
         "Untitled",
         "Untitled"},
        {"only the program registered, in its own case",
         {"EDITOR.exe"},
         "a.txt - Editor",
         true,
         "editor.exe",
         {byCaption, byProgram + "editor.exe"},
         1,
         "EDITOR.exe",
         "EDITOR.exe"},
        {"a caption outside CP932: the program file",
         {},
         "?? Notes",
         false,
         "notes.exe",
         {beyond, byProgram + "notes.exe"},
         1,
         "notes.exe",
         ""},
        {"no program file to offer", {}, "?? Notes", false, "", {beyond}, 0, "", ""},
        {"no program file, a plain caption", {}, "Editor", true, "", {byCaption}, 0, "Editor", ""},
    };
    for (const auto& c : cases) {
        auto store = StoreOf(c.names);
        RegistrationHarness h{*store};
        h.Open();
        FakeTargetApp target(h.system, "", {100, 100}, c.programFile);
        if (c.captionIsCp932) {
            h.system.SetCaption(target.TopLevel(), c.caption);
        } else {
            h.system.SetCaptionBeyondCp932(target.TopLevel(), c.caption);
        }
        h.Choose(target, FakeTargetApp::kCut);
        EXPECT_EQ(h.NameRows(), c.rows) << c.what;
        EXPECT_EQ(h.NameRow(), c.row) << c.what;
        EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), c.proposal) << c.what;
        EXPECT_EQ(h.system.GetCaption(h.Control(QM_MAIN_APP_COMBO)), c.registration) << c.what;
        EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "Cu&t") << c.what;
        EXPECT_TRUE(h.Focused(QM_REG_APP_EDIT)) << c.what;
    }
}

TEST_F(MenuCaptureTest, TheUserChoosesBetweenCaptionAndProgramFile) {
    h.Choose(h.editor, FakeTargetApp::kCut);
    h.ChooseNameRow(0);
    EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), "Untitled ");
    h.ChooseNameRow(1);
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "editor.exe");
    EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), "editor.exe");
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    EXPECT_EQ(h.Combo().Entries(), std::vector<std::string>{"editor.exe"});
    ASSERT_NE(h.Dlg().Lists().CurrentReg(), nullptr);
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "editor.exe");

    // Back to the caption: its proposal as before, the program's registration no longer shown.
    h.ChooseNameRow(0);
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "Untitled - Editor");
    EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), "Untitled ");
    EXPECT_EQ(h.Dlg().Lists().CurrentReg(), nullptr);
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "Cu&t");

    // The next catch there proposes the registered program first.
    h.Choose(h.editor, FakeTargetApp::kPaste);
    EXPECT_EQ(h.NameRow(), 1);
    EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), "editor.exe");
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{"Cut", "Paste"}));
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

TEST_F(MenuCaptureTest, ACaptionOutsideCp932ThatGivesNoNameSaysWhy) {
    h.system.SetCaptionBeyondCp932(h.editor.TopLevel(), "?? Notes");
    h.Choose(h.editor, FakeTargetApp::kCut);
    // The dialog starts on the program file for such a caption, so the caption's row has to be
    // chosen by hand to reach the empty name.
    h.ChooseNameRow(0);
    EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), "");
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes().back().text, LoadStringCp932(kIdsCaptionBeyondCp932));
    // An empty name the user made from a caption of CP932 only is told as before.
    h.system.SetCaption(h.editor.TopLevel(), "[x] Editor");
    h.Choose(h.editor, FakeTargetApp::kCut);
    h.ChooseNameRow(0);
    h.ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(h.system.MessageBoxes().size(), 2u);
    EXPECT_EQ(h.system.MessageBoxes().back().text, LoadStringCp932(kIdsNoAppSelected));
    // Neither attempt may leave a registration with an empty name behind.
    EXPECT_EQ(h.Combo().Entries(), std::vector<std::string>{});
}

TEST_F(MenuCaptureTest, TheSecondOfTwoQuickCatchesWins) {
    // Both commands are queued before either is handled. The application must get neither, and the
    // second catch overwrites the first in the dialog.
    h.system.PostMessage(h.editor.TopLevel(), kWmCommand, FakeTargetApp::kTimeDate, 0);
    h.system.PostMessage(h.editor.TopLevel(), kWmCommand, FakeTargetApp::kWordWrap, 0);
    h.system.RunUntilIdle();
    EXPECT_TRUE(h.editor.Commands().empty());
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "&Word Wrap");
    EXPECT_EQ(h.reg.CommandID(), FakeTargetApp::kWordWrap);
}

TEST_F(MenuCaptureTest, NoTitleWithoutAMenuBarOrAnEntryOfThatCommand) {
    h.Choose(h.editor, 0x999);
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "editor.exe");
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "");
    EXPECT_EQ(h.reg.CommandID(), 0x999);

    const Hwnd find = h.editor.OpenDialog("Find");
    h.system.PostMessage(find, kWmCommand, 0x120, 0);
    h.system.RunUntilIdle();
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "Find");
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "");
    EXPECT_EQ(h.reg.CommandID(), 0x120);
}

TEST_F(MenuCaptureTest, AWindowGoneBeforeTheCatchIsHandledGivesEmptyTexts) {
    // Fills the dialog first, so that the empty texts below show a real change.
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    {
        // The inner block ends this application after its catch is posted but before the main
        // window handles it.
        FakeTargetApp gone(h.system, "Gone - Editor");
        h.system.PostMessage(gone.TopLevel(), kWmCommand, FakeTargetApp::kCut, 0);
        // Its retrieval runs the hook, which posts the catch; then the application ends.
        h.system.PumpTask(gone.Task());
    }
    // The window named in the catch no longer exists, so caption and title read as empty. The
    // command ID travels in the message itself and still arrives.
    h.system.RunUntilIdle();
    EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "");
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "");
    EXPECT_EQ(h.reg.CommandID(), FakeTargetApp::kCut);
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
        h.Dlg().AttachRegistrationDialog(c.dialogOpen ? &h.reg : nullptr);
        h.platform.HookState().captureMode = c.captureMode;
        h.system.PostMessage(h.main, kUmMenuCaptured, c.window, FakeTargetApp::kCut);
        h.system.RunUntilIdle();
        EXPECT_EQ(h.Text(QM_REG_APP_EDIT), "editor.exe") << c.what;
        EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "&Time/Date") << c.what;
        EXPECT_EQ(h.reg.CommandID(), FakeTargetApp::kTimeDate) << c.what;
    }
}

TEST_F(MenuCaptureTest, WithoutCaptureModeTheApplicationCarriesItsCommandOut) {
    // Closing the dialog must end capture mode, or the command would still be kept from the
    // editor.
    h.Close();
    h.Choose(h.editor, FakeTargetApp::kTimeDate);
    EXPECT_EQ(h.editor.Commands(), std::vector<std::uint16_t>{FakeTargetApp::kTimeDate});
}

// What a new user meets: a command chosen, then 中ボタン登録 clicked at once. The name taken is
// one that still matches once another document is open; the title is the menu's without its
// accelerator; the list shows it as a menu would, the store (and so the popup) keeps the "&".
TEST(FirstRegistration, TheFirstProposalKeepsWorking) {
    const std::string untitledJa = "(\x96\xB3\x91\xE8) - " + kMemo;  // (無題) - メモ帳
    const struct {
        std::string caption;
        std::initializer_list<const char*> names;
        std::string registered;
    } names[] = {
        {untitledJa, {}, "notepad.exe"},
        {"Untitled - Notepad", {}, "notepad.exe"},
        {"a.txt - " + kMemo, {}, "notepad.exe"},
        {"\x95\xB6\x8F\x91\x82\x50 \x81\x7C " + kMemo, {}, "notepad.exe"},  // 文書１ － メモ帳
        {kMemo, {}, kMemo},
        {"\xD2\xD3\x92\xA0", {}, "\xD2\xD3\x92\xA0"},  // ﾒﾓ帳, half-width kana
        // A caption's registration that already matches is still the one proposed.
        {"Untitled - Notepad", {"Untitled"}, "Untitled"},
        {"NOTEPAD.EXE - x", {"Notepad.exe"}, "Notepad.exe"},
    };
    for (const auto& c : names) {
        auto store = StoreOf(c.names);
        RegistrationHarness h{*store};
        h.Open();
        FakeTargetApp notepad(h.system, c.caption, {100, 100}, "notepad.exe");
        h.Choose(notepad, FakeTargetApp::kCut);
        h.ClickItem(QM_REG_REGISTER_MIDDLE);
        EXPECT_TRUE(h.system.MessageBoxes().empty()) << c.caption;
        ASSERT_NE(h.Dlg().Lists().CurrentReg(), nullptr) << c.caption;
        EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), c.registered) << c.caption;
        EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST).back(), "Cut") << c.caption;
    }

    const std::string cut = "\x90\xD8\x82\xE8\x8E\xE6\x82\xE8";    // 切り取り
    const std::string paste = "\x93\x5C\x82\xE8\x95\x74\x82\xAF";  // 貼り付け
    const std::string copy = "\xBA\xCB\xDF\xB0";                   // ｺﾋﾟｰ
    const struct {
        std::string title;
        std::string stored;
        std::string row;
    } titles[] = {
        {"&Time/Date\tF5", "&Time/Date", "Time/Date"},
        {cut + "(&T)\tCtrl+X", cut, cut},
        {paste + "(&P)\tCtrl+V", paste, paste},
        {copy + "(&C)\tCtrl+C", copy, copy},
        {"Save &As...", "Save &As...", "Save As..."},
        {"Fish && &Chips\tF2", "Fish && &Chips", "Fish & Chips"},
    };
    auto store = StoreOf({});
    RegistrationHarness h{*store};
    h.Open();
    FakeTargetApp notepad(h.system, "Untitled - Notepad", {100, 100}, "notepad.exe");
    const Hmenu edit = h.system.GetSubMenu(notepad.MenuBar(), 0);
    std::uint16_t id = 0x600;
    for (const auto& c : titles) {
        h.system.AppendMenu(edit, kMfString, ++id, c.title);
        h.Choose(notepad, id);
        h.ClickItem(QM_REG_REGISTER_MIDDLE);
        const CItemArray& items = h.Dlg().Lists().CurrentReg()->GetItemList(kMiddleButton);
        EXPECT_EQ(*items.GetAt(items.GetSize() - 1)->GetTitle(), c.stored) << c.title;
        EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST).back(), c.row) << c.title;
    }
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

// proposal is the registered name where one matches, and otherwise what the caption's split gives.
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
        {{"Calc"}, "Editor - A.TXT", "", "editor.exe"},
        {{"Editor - A"}, "Editor", "", "Editor"},
    };
    for (const ComboCase& c : cases) {
        auto store = StoreOf(c.names);
        RegistrationHarness h{*store};
        h.Open();
        h.system.SetCaption(h.editor.TopLevel(), c.caption);
        h.Choose(h.editor, FakeTargetApp::kCut);
        EXPECT_EQ(h.system.GetCaption(h.Control(QM_MAIN_APP_COMBO)), c.selected) << c.caption;
        EXPECT_EQ(h.Selected(QM_REG_APP_EDIT), c.proposal) << c.caption;
        if (c.selected.empty()) {
            EXPECT_EQ(h.Dlg().Lists().CurrentReg(), nullptr);
            EXPECT_TRUE(h.Rows(QM_MAIN_MIDDLE_LIST).empty());
        } else {
            ASSERT_NE(h.Dlg().Lists().CurrentReg(), nullptr);
            EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), c.selected);
            EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"Open"});
        }
    }
}

// The menu registration button runs the dialog in capture mode until the user closes it; the
// user's actions are scripted before, since the dialog runs its own loop.
class CaptureRunTest : public ::testing::Test {
protected:
    // A click on a control of the registration dialog, wherever it opened.
    static void ScriptDialogClick(MainWindowHarness& on, int id) {
        // The dialog does not exist yet when this is called, so the click is scripted as an action
        // that looks up the dialog and the control's place when its turn comes. It holds on by
        // reference, so the harness must live until the script has run.
        on.system.Script(
            {sim::Input::Kind::kAction, sim::Input::Button::kLeft, {}, kNoWindow, 0, [&on, id] {
                 const Hwnd dialog = on.platform.ActiveDialog();
                 const Point at = sim::ControlCentre(on.system, dialog, id);
                 on.system.Deliver({sim::Input::Kind::kPress, sim::Input::Button::kLeft, at});
                 on.system.Deliver({sim::Input::Kind::kRelease, sim::Input::Button::kLeft, at});
             }});
    }
    // The registration dialog's rectangle once it is open.
    void ScriptLookAtDialog(Rect& seen) {
        // The result is written while the script runs, so seen must still exist then and holds
        // nothing useful before.
        h.system.Script(
            {sim::Input::Kind::kAction, sim::Input::Button::kLeft, {}, kNoWindow, 0, [this, &seen] {
                 seen = h.platform.GetWindowRect(h.platform.ActiveDialog());
             }});
    }
    // This only queues the press and the release; nothing happens until RunScript.
    void Click(Point at) {
        h.system.Script({sim::Input::Kind::kPress, sim::Input::Button::kLeft, at});
        h.system.Script({sim::Input::Kind::kRelease, sim::Input::Button::kLeft, at});
    }
    // A stand-in for the editor's menu: a click on it chooses `id`, whose command the menu loop
    // posts to the editor.
    Point MenuCommand(std::uint16_t id) {
        const Point at{20, static_cast<std::int16_t>(20 + 30 * commands_++)};
        h.system.CreateWindow(editor.Task(),
                              {"", kNoWindow, 0, at,
                               [this, id](Hwnd, std::uint32_t m, std::uintptr_t, std::intptr_t) {
                                   if (m == kWmLButtonUp) {
                                       // The command is posted when the button goes up, so it
                                       // passes through the editor's message queue, where the hook
                                       // can catch it.
                                       h.system.PostMessage(editor.TopLevel(), kWmCommand, id, 0);
                                   }
                                   return std::intptr_t{0};
                               },
                               0, 20, 20});
        // Five pixels in from the corner, inside the 20 by 20 window.
        return {static_cast<std::int16_t>(at.x + 5), static_cast<std::int16_t>(at.y + 5)};
    }

    std::unique_ptr<CRegList> store = StoreOf({});
    MainWindowHarness h{*store};
    // Declared after the harness, because it is built on the harness's simulated system and must
    // be gone before it.
    FakeTargetApp editor{h.system, "Untitled - Editor"};
    int commands_ = 0;
};

TEST_F(CaptureRunTest, CaptureModeLastsExactlyAsLongAsTheDialog) {
    Click(MenuCommand(FakeTargetApp::kTimeDate));  // before the dialog: carried out
    Click(sim::ControlCentre(h.system, h.main, QM_MAIN_MENU_REGISTER));
    Click(MenuCommand(FakeTargetApp::kWordWrap));
    Rect dialog;
    ScriptLookAtDialog(dialog);
    ScriptDialogClick(h, QM_REG_REGISTER_MIDDLE);
    ScriptDialogClick(h, kIdOk);
    Click(MenuCommand(FakeTargetApp::kCut));  // after it: carried out again
    h.system.RunScript();

    EXPECT_EQ(h.system.ScriptLeft(), 0u);
    EXPECT_EQ(editor.Commands(),
              (std::vector<std::uint16_t>{FakeTargetApp::kTimeDate, FakeTargetApp::kCut}));
    // Where what it registers shows up stays in sight.
    for (const int list : {QM_MAIN_APP_COMBO, QM_MAIN_MIDDLE_LIST, QM_MAIN_RIGHT_LIST}) {
        const Rect shown = h.platform.GetWindowRect(h.Control(list));
        EXPECT_TRUE(dialog.right <= shown.left || dialog.left >= shown.right ||
                    dialog.bottom <= shown.top || dialog.top >= shown.bottom)
            << list;
    }
    EXPECT_EQ(h.platform.HookState().captureMode, 0);
    EXPECT_EQ(h.Dlg().RegistrationDialog(), nullptr);
    EXPECT_EQ(h.Combo().Entries(), std::vector<std::string>{"editor.exe"});
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"Word Wrap"});
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetItemList(kMiddleButton).GetAt(0)->GetID(),
              FakeTargetApp::kWordWrap);
    // A catch that arrives after the dialog has closed changes nothing.
    h.system.PostMessage(h.main, kUmMenuCaptured, editor.TopLevel(), FakeTargetApp::kPaste);
    h.system.RunUntilIdle();
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"Word Wrap"});
}

TEST_F(CaptureRunTest, EditingAnItemCatchesNothing) {
    store->InsertApp(MakeReg("Untitled - Editor", {{FakeTargetApp::kCut, "Cu&t"}}));
    MainWindowHarness edit{*store};
    FakeTargetApp other{edit.system, "Untitled - Editor"};
    ASSERT_TRUE(edit.ChooseApp("Untitled - Editor"));
    edit.Click(edit.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    const Point editButton = sim::ControlCentre(edit.system, edit.main, QM_MAIN_EDIT_ITEM);
    edit.system.Script({sim::Input::Kind::kPress, sim::Input::Button::kLeft, editButton});
    edit.system.Script({sim::Input::Kind::kRelease, sim::Input::Button::kLeft, editButton});
    ScriptDialogClick(edit, QM_REG_REGISTER_MIDDLE);
    ScriptDialogClick(edit, kIdOk);
    edit.system.PostMessage(other.TopLevel(), kWmCommand, FakeTargetApp::kTimeDate, 0);
    edit.system.AnswerNextMessageBox(kIdCancel);
    edit.system.RunScript();
    EXPECT_EQ(other.Commands(), std::vector<std::uint16_t>{FakeTargetApp::kTimeDate});
    // The dialog ran on the item: its own button asked before replacing it.
    ASSERT_EQ(edit.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(edit.system.MessageBoxes()[0].text, LoadStringCp932(kIdsReplaceItem));
    EXPECT_EQ(edit.Dlg().RegistrationDialog(), nullptr);
    EXPECT_EQ(edit.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"Cut"});
}

}  // namespace
}  // namespace qm::test
