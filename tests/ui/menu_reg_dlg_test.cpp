// The registration dialog's split points: the arrow bars, the selections kept while the focus
// moves, the application split point following the main window, and edit mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "res/string_table.h"
#include "tests/support/dialog_script.h"
#include "tests/support/registration_harness.h"

namespace qm::test {
namespace {

// Three double-byte characters in six bytes, so the places where the text may be split are the
// byte offsets 0, 2, 4 and 6.
const std::string kMemo = "\x83\x81\x83\x82\x92\xA0";  // メモ帳

class MenuRegDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first list goes to the middle menu and the second to the right one. A pair of 0 and
        // an empty title makes a separator.
        store->InsertApp(MakeReg("Notepad", {{302, "Paste"}, {0, ""}}, {{301, "Copy"}}));
        store->InsertApp(MakeReg("Editor", {}));
        h = std::make_unique<RegistrationHarness>(*store);
    }

    std::unique_ptr<CRegList> store = std::make_unique<CRegList>();
    std::unique_ptr<RegistrationHarness> h;
};

TEST_F(MenuRegDlgTest, AnArrowStepsTheSplitPointByOneCharacterAndFocusesTheEdit) {
    h->Open();
    struct Case {
        std::string text;
        std::int16_t start, end;
        bool left;
        // Offsets count bytes, not characters. A step left from 6 in the Japanese text lands on 4,
        // while in "Open" it goes from 4 to 3. At either end of the text the offset stays where it
        // is.
        std::int16_t newEnd;
    } cases[] = {
        {"Open", 0, 4, true, 3},   {"Open", 0, 4, false, 4},
        {"Open", 0, 0, true, 0},   {kMemo, 0, 6, true, 4},
        {kMemo, 0, 0, false, 2},   {kMemo, 0, 2, false, 4},
        {"", 0, 0, true, 0},       {"", 0, 0, false, 0},
        {"Editor", 2, 5, true, 4},  // the start always becomes 0, the end is stepped from 5
    };
    for (const int edit : {QM_REG_APP_EDIT, QM_REG_TITLE_EDIT}) {
        const int bar = edit == QM_REG_APP_EDIT ? QM_REG_APP_SPIN : QM_REG_TITLE_SPIN;
        const int other = edit == QM_REG_APP_EDIT ? QM_REG_TITLE_EDIT : QM_REG_APP_EDIT;
        for (const Case& c : cases) {
            // Puts the focus on the opposite edit, so the focus check after the arrow can't pass
            // merely because the edit had it already.
            h->ClickItem(other);
            h->Type(edit, c.text, c.start, c.end);
            h->Arrow(bar, c.left);
            const std::string what = c.text + (c.left ? " left" : " right");
            EXPECT_EQ(h->Selection(edit), (EditSelection{0, c.newEnd})) << what;
            EXPECT_TRUE(h->Focused(edit)) << what;
            const bool app = edit == QM_REG_APP_EDIT;
            // The dialog keeps its own copy of each selection, which has to agree with what the
            // control shows.
            EXPECT_EQ(app ? h->reg.AppSelection().start : h->reg.TitleSelection().start, 0) << what;
            EXPECT_EQ(app ? h->reg.AppSelection().end : h->reg.TitleSelection().end, c.newEnd)
                << what;
        }
    }
}

TEST_F(MenuRegDlgTest, OtherScrollCodesChangeNothing) {
    h->Open();
    h->ClickItem(QM_REG_TITLE_EDIT);
    h->Type(QM_REG_APP_EDIT, "Editor", 1, 3);
    const Hwnd bar = h->Item(QM_REG_APP_SPIN);
    // On Windows the end-scroll code follows the release of an arrow. If it counted as a step, one
    // click would move the split point twice.
    for (const std::uint16_t code : {kSbPageLeft, kSbThumbPosition, kSbEndScroll}) {
        h->system.SendMessage(h->dialog, kWmHScroll, code, static_cast<std::intptr_t>(bar));
        EXPECT_EQ(h->Selection(QM_REG_APP_EDIT), (EditSelection{1, 3})) << code;
        EXPECT_TRUE(h->Focused(QM_REG_TITLE_EDIT)) << code;
    }
    // A scroll message from some other bar is no arrow of this dialog.
    h->system.SendMessage(h->dialog, kWmHScroll, kSbLineLeft, static_cast<std::intptr_t>(h->main));
    EXPECT_EQ(h->Selection(QM_REG_APP_EDIT), (EditSelection{1, 3}));
}

TEST_F(MenuRegDlgTest, AnEditGettingTheFocusGetsItsSavedSelectionBack) {
    h->Open();
    h->ClickItem(QM_REG_APP_EDIT);
    h->Type(QM_REG_APP_EDIT, "Notepad - x", 0, 3);
    // The title doesn't have the focus yet, so this selection isn't saved and the click that
    // follows replaces it with 0 to 5.
    h->Type(QM_REG_TITLE_EDIT, "Paste", 1, 4);
    h->ClickItem(QM_REG_TITLE_EDIT);
    EXPECT_EQ(h->reg.AppSelection().end, 3);
    EXPECT_EQ(h->Selection(QM_REG_TITLE_EDIT), (EditSelection{0, 5}))
        << "the title's saved selection is the whole text until it is changed";
    h->Type(QM_REG_TITLE_EDIT, "Paste", 1, 4);
    // Changes what the control shows behind the dialog's back. The saved 0 to 3 has to win once
    // the edit gets the focus.
    h->system.SendMessage(h->Item(QM_REG_APP_EDIT), kEmSetSel, 5, 7);
    h->ClickItem(QM_REG_APP_EDIT);
    EXPECT_EQ(h->Selection(QM_REG_APP_EDIT), (EditSelection{0, 3}));
    EXPECT_EQ(h->reg.TitleSelection().start, 1);
    EXPECT_EQ(h->reg.TitleSelection().end, 4);
}

TEST_F(MenuRegDlgTest, TheApplicationSplitPointFollowsTheMainWindowsSelection) {
    h->Open();
    struct Case {
        std::string appText;
        // Entry 1 is "Notepad", found in the text, so its seven bytes are selected. Entry 0 is
        // "Editor", which the text lacks, so both edits are emptied. With no application the
        // selection runs up to the first "-" or "(": 8 bytes for "Notepad ", none for "(x) y".
        int entry;  // in the combobox; -1: no application
        bool cleared;
        EditSelection selection;
    } cases[] = {
        {"Notepad - x.txt", 1, false, {0, 7}},  {"Notepad - x.txt", 0, true, {}},
        {"Notepad - x.txt", -1, false, {0, 8}}, {kMemo + kMemo, -1, false, {0, 12}},
        {"(x) y", -1, false, {0, 0}},
    };
    for (const Case& c : cases) {
        h->Type(QM_REG_APP_EDIT, c.appText, 0, 1);
        h->Type(QM_REG_TITLE_EDIT, "Paste", 0, 5);
        // Starts from an end that no expected selection has, so a saved value that wasn't updated
        // shows up.
        h->reg.SetAppSelection({h->reg.AppSelection().start, 1});
        // While the dialog runs, the main window's selection changes only by the program.
        h->Dlg().Lists().SelectApp(c.entry);
        if (c.cleared) {
            EXPECT_EQ(h->Text(QM_REG_APP_EDIT), "") << c.appText;
            EXPECT_EQ(h->Text(QM_REG_TITLE_EDIT), "") << c.appText;
            EXPECT_EQ(h->reg.AppSelection().end, 1) << "the saved selection is not touched";
        } else {
            EXPECT_EQ(h->Selection(QM_REG_APP_EDIT), c.selection) << c.appText;
            EXPECT_EQ(h->reg.AppSelection().end, c.selection.end) << c.appText;
            EXPECT_EQ(h->Text(QM_REG_TITLE_EDIT), "Paste") << c.appText;
        }
    }
}

TEST_F(MenuRegDlgTest, EditModeShowsTheItemAndReplacesItOrCopiesIt) {
    ASSERT_TRUE(h->ChooseApp("Notepad"));
    h->Click(h->RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    h->reg.EditItem({.caption = std::string(LoadStringCp932(kIdsEditItemCaption)),
                     .title = "Paste",
                     .commandId = 302,
                     .chord = std::nullopt});
    h->Open();
    h->platform.HookState().captureMode = 0;
    EXPECT_EQ(h->system.GetCaption(h->dialog), LoadStringCp932(kIdsEditItemCaption));
    EXPECT_EQ(h->Selected(QM_REG_APP_EDIT), "Notepad");
    EXPECT_EQ(h->Text(QM_REG_APP_EDIT), "Notepad");
    EXPECT_EQ(h->Selected(QM_REG_TITLE_EDIT), "Paste");
    EXPECT_FALSE(h->reg.InEditMode());

    h->Type(QM_REG_TITLE_EDIT, "Paste here", 0, 10);
    h->system.AnswerNextMessageBox(kIdOk);
    h->ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(h->system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h->system.MessageBoxes()[0].text, LoadStringCp932(kIdsReplaceItem));
    EXPECT_EQ(h->Rows(QM_MAIN_MIDDLE_LIST),
              (std::vector<std::string>{"Paste here", std::string(29, '-')}));
    h->ClickItem(QM_REG_REGISTER_RIGHT);
    EXPECT_EQ(h->system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h->Rows(QM_MAIN_RIGHT_LIST), (std::vector<std::string>{"Copy", "Paste here"}));
    EXPECT_EQ(h->Dlg().Lists().CurrentReg()->GetItemList(kRightButton).GetAt(1)->GetID(), 302);
}

// 項目編集 as a new user tries it: the title typed anew, the caret at its end, nothing
// selected; the dialog says that it edits, and 終了 asks before typed text goes unregistered.
TEST_F(MenuRegDlgTest, EditModeRegistersATypedTitleWhole) {
    ASSERT_TRUE(h->ChooseApp("Notepad"));
    h->reg.EditItem({.caption = std::string(LoadStringCp932(kIdsEditItemCaption)),
                     .title = "&Paste",
                     .commandId = 302,
                     .chord = std::nullopt});
    h->Open();
    h->platform.HookState().captureMode = 0;
    EXPECT_EQ(h->Text(QM_REG_HINT), LoadStringCp932(kIdsEditItemHint));
    EXPECT_EQ(h->Text(QM_REG_TITLE_EDIT), "&Paste") << "the stored title, not the row's";

    h->Type(QM_REG_TITLE_EDIT, "&Paste text", 11, 11);
    h->system.AnswerNextMessageBox(kIdOk);
    h->ClickItem(QM_REG_REGISTER_MIDDLE);
    ASSERT_EQ(h->system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h->system.MessageBoxes()[0].text, LoadStringCp932(kIdsReplaceItem));
    EXPECT_EQ(*h->Dlg().Lists().CurrentReg()->GetItemList(kMiddleButton).GetAt(0)->GetTitle(),
              "&Paste text");
    EXPECT_EQ(h->Rows(QM_MAIN_MIDDLE_LIST)[0], "Paste text");
}

TEST_F(MenuRegDlgTest, TheCloseAsksBeforeTypedTextIsThrownAway) {
    const std::string question(LoadStringCp932(kIdsDiscardTypedQuestion));
    struct Case {
        const char* what;
        bool type, registerFirst;
        int closeBy;  // the 終了 button, Escape or the close command
        int answer;
        bool asked, closed;
    } cases[] = {
        {"nothing typed", false, false, kIdOk, 0, false, true},
        {"typed, 終了, kept", true, false, kIdOk, kIdCancel, true, false},
        {"typed, 終了, thrown away", true, false, kIdOk, kIdOk, true, true},
        {"typed, Escape, kept", true, false, kIdCancel, kIdCancel, true, false},
        {"typed, the close command, kept", true, false, kWmClose, kIdCancel, true, false},
        {"typed and registered", true, true, kIdOk, 0, false, true},
    };
    for (const Case& c : cases) {
        store = std::make_unique<CRegList>();
        SetUp();
        ASSERT_TRUE(h->ChooseApp("Notepad"));
        h->Click(h->RowPoint(QM_MAIN_MIDDLE_LIST, 0));
        DialogScriptOn<RegistrationHarness> script{*h};
        if (c.type) {
            script.Do([this](Hwnd dialog) {
                const Hwnd edit = h->system.FindChild(dialog, QM_REG_TITLE_EDIT);
                h->system.SetCaption(edit, "Paste it");
                h->system.SendMessage(edit, kEmSetSel, 8, 8);
            });
        }
        if (c.registerFirst) script.Click(QM_REG_REGISTER_RIGHT);
        if (c.closeBy == kWmClose) {
            script.Close();
        } else if (c.closeBy == kIdCancel) {
            script.Key(kVkEscape);
        } else {
            script.Click(kIdOk);
        }
        // A step after the close runs only while the dialog's loop still runs.
        bool open = false;
        script.Do([&open, this](Hwnd) { open = h->Dlg().RegistrationDialog() != nullptr; });
        if (c.answer != 0) h->system.AnswerNextMessageBox(c.answer);
        script.ClickMainButton(QM_MAIN_EDIT_ITEM);
        std::vector<std::string> texts;
        for (const auto& box : h->system.MessageBoxes()) texts.push_back(box.text);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), question), c.asked ? 1 : 0) << c.what;
        EXPECT_EQ(!open, c.closed) << c.what;
    }
}

}  // namespace
}  // namespace qm::test
