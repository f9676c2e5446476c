// The item commands of the main window, worked with the simulated mouse: edit, delete one,
// delete all, separator; the lists always match the store.
#include <gtest/gtest.h>

#include <functional>

#include "hook/private_messages.h"
#include "res/string_table.h"
#include "sim/fake_target_app.h"
#include "tests/support/main_window_harness.h"

namespace qm::test {
namespace {

// The text a separator's row shows: 29 hyphens.
const std::string kBar(29, '-');

class ItemCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // Also called inside tests to begin again with an unmodified store, or with a row limit. The
    // default is the largest size, which in practice is no limit. The three applications cover a
    // long list, a single item and an empty registration.
    void Start(std::size_t rowLimit = static_cast<std::size_t>(-1)) {
        store = std::make_unique<CRegList>();
        store->InsertApp(
            MakeReg("Alpha", {{101, "One"}, {102, "Two"}, {103, "Three"}}, {{201, "R"}}));
        store->InsertApp(MakeReg("Beta", {{301, "Only"}}));
        store->InsertApp(MakeReg("Gamma", {}));
        h = std::make_unique<MainWindowHarness>(*store, rowLimit);
    }
    void Press(int button) { h->Click(sim::ControlCentre(h->system, h->main, button)); }
    void Pick(int list, int row) { h->Click(h->RowPoint(list, row)); }
    // Reads the titles from the store through the current registration, so an application must be
    // chosen first.
    std::vector<std::string> Items(int list) {
        std::vector<std::string> titles;
        const CItemArray& items =
            h->Dlg().Lists().CurrentReg()->GetItemList(static_cast<std::uint16_t>(list));
        for (int i = 0; i < items.GetSize(); ++i) titles.push_back(*items.GetAt(i)->GetTitle());
        return titles;
    }
    // The list's rows, which must be its items.
    std::vector<std::string> Rows(int list) {
        EXPECT_EQ(h->Rows(list), Items(list));
        return h->Rows(list);
    }
    // Message boxes pile up for the life of the harness, so this may return an older one if the
    // last action showed none.
    std::string LastBox() {
        return h->system.MessageBoxes().empty() ? "" : h->system.MessageBoxes().back().text;
    }
    static std::string Text(StringId id) { return std::string(LoadStringCp932(id)); }

    std::unique_ptr<CRegList> store;
    std::unique_ptr<MainWindowHarness> h;
};

// A button that cannot act is greyed, and a click on it does nothing: no box, no beep.
TEST_F(ItemCommandsTest, ButtonsThatCannotActAreGreyed) {
    const struct {
        const char* what;
        std::function<void()> step;
        bool edit, remove, separator, all, save;
    } states[] = {
        {"no application chosen", [this] { h->Dlg().Lists().SelectApp(-1); }, false, false, false,
         false, false},
        {"an application chosen", [this] { ASSERT_TRUE(h->ChooseApp("Alpha")); }, false, false,
         false, true, false},
        {"a command's row", [this] { Pick(QM_MAIN_MIDDLE_LIST, 0); }, true, true, true, true,
         false},
        {"a separator put in", [this] { Press(QM_MAIN_SEPARATOR); }, true, true, true, true, true},
        {"the separator's row", [this] { Pick(QM_MAIN_MIDDLE_LIST, 0); }, false, true, true, true,
         true},
        {"saved", [this] { Press(QM_MAIN_SAVE_DATA); }, false, true, true, true, false},
    };
    const auto enabled = [this](int id) { return h->system.IsWindowEnabled(h->Control(id)); };
    for (const auto& state : states) {
        state.step();
        EXPECT_EQ(enabled(QM_MAIN_EDIT_ITEM), state.edit) << state.what;
        EXPECT_EQ(enabled(QM_MAIN_DELETE_ITEM), state.remove) << state.what;
        EXPECT_EQ(enabled(QM_MAIN_SEPARATOR), state.separator) << state.what;
        EXPECT_EQ(enabled(QM_MAIN_DELETE_ALL), state.all) << state.what;
        EXPECT_EQ(enabled(QM_MAIN_SAVE_DATA), state.save) << state.what;
    }
    EXPECT_TRUE(h->system.MessageBoxes().empty());

    Start();
    h->Dlg().Lists().SelectApp(-1);
    for (const int button : {QM_MAIN_EDIT_ITEM, QM_MAIN_DELETE_ITEM, QM_MAIN_SEPARATOR,
                             QM_MAIN_DELETE_ALL, QM_MAIN_SAVE_DATA}) {
        Press(button);
    }
    EXPECT_TRUE(h->system.MessageBoxes().empty());
    EXPECT_TRUE(h->system.Beeps().empty());
    EXPECT_EQ(h->Dlg().RegistrationDialog(), nullptr);
}

// A command that reaches the window by other ways than its greyed button (any program may post
// it) still refuses to act on nothing.
TEST_F(ItemCommandsTest, ACommandWithoutASelectionBeepsAndSaysSo) {
    struct Case {
        int button;
        StringId message;
    } cases[] = {
        {QM_MAIN_EDIT_ITEM, kIdsNoItemToEdit},
        {QM_MAIN_DELETE_ITEM, kIdsNoItemToDelete},
        {QM_MAIN_SEPARATOR, kIdsNoSeparatorPosition},
        {QM_MAIN_DELETE_ALL, kIdsNoAppToDelete},
    };
    h->Dlg().Lists().SelectApp(-1);
    for (const Case& c : cases) {
        const std::size_t beeps = h->system.Beeps().size();
        h->system.SendMessage(h->main, kWmCommand, CommandWParam(c.button, kBnClicked), 0);
        EXPECT_EQ(LastBox(), Text(c.message)) << c.button;
        EXPECT_EQ(h->system.MessageBoxes().back().style, kMbOk | kMbIconExclamation);
        EXPECT_EQ(h->system.MessageBoxes().back().owner, h->main);
        EXPECT_EQ(h->system.Beeps().size(), beeps + 1) << c.button;
    }
    EXPECT_FALSE(h->app.Store().IsModified());
}

// Removing row 1 of three moves Three up to row 1, which stays selected. Removing that leaves no
// row 1, so the selection falls back to row 0, and after the last removal there is none (-1).
TEST_F(ItemCommandsTest, DeletingARowSelectsTheOneThatFollowedOrTheNewLast) {
    ASSERT_TRUE(h->ChooseApp("Alpha"));
    Pick(QM_MAIN_MIDDLE_LIST, 1);
    Press(QM_MAIN_DELETE_ITEM);
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{"One", "Three"}));
    EXPECT_EQ(h->CurSel(QM_MAIN_MIDDLE_LIST), 1);
    Press(QM_MAIN_DELETE_ITEM);
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"One"});
    EXPECT_EQ(h->CurSel(QM_MAIN_MIDDLE_LIST), 0);
    Press(QM_MAIN_DELETE_ITEM);
    EXPECT_TRUE(Rows(QM_MAIN_MIDDLE_LIST).empty());
    EXPECT_EQ(h->CurSel(QM_MAIN_MIDDLE_LIST), -1);
    EXPECT_TRUE(h->system.MessageBoxes().empty());
    EXPECT_TRUE(h->app.Store().IsModified());
    EXPECT_EQ(Rows(QM_MAIN_RIGHT_LIST), std::vector<std::string>{"R"});
}

TEST_F(ItemCommandsTest, TheRightListIsActedOnWhenBothHaveASelection) {
    ASSERT_TRUE(h->ChooseApp("Alpha"));
    Pick(QM_MAIN_MIDDLE_LIST, 0);
    // The row is set by message and not by a mouse click, so the selection just made in the middle
    // list is left for the command to choose against.
    h->system.SendMessage(h->Control(QM_MAIN_RIGHT_LIST), kLbSetCurSel, 0, 0);
    Press(QM_MAIN_DELETE_ITEM);
    EXPECT_TRUE(Rows(QM_MAIN_RIGHT_LIST).empty());
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST).size(), 3u);
}

TEST_F(ItemCommandsTest, ASeparatorGoesInAheadOfTheSelectedRow) {
    ASSERT_TRUE(h->ChooseApp("Alpha"));
    Pick(QM_MAIN_MIDDLE_LIST, 0);
    Press(QM_MAIN_SEPARATOR);
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{kBar, "One", "Two", "Three"}));
    EXPECT_TRUE(h->Dlg()
                    .Lists()
                    .CurrentReg()
                    ->GetItemList(kMiddleButton)
                    .GetAt(0)
                    ->IsKindOf(CSeparateBar::kClass));
    Pick(QM_MAIN_MIDDLE_LIST, 3);
    Press(QM_MAIN_SEPARATOR);
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST),
              (std::vector<std::string>{kBar, "One", "Two", kBar, "Three"}));
    EXPECT_TRUE(h->system.MessageBoxes().empty());
    EXPECT_TRUE(h->app.Store().IsModified());
}

TEST_F(ItemCommandsTest, ASeparatorWithoutRoomChangesNothing) {
    Start(2);  // a list holds two rows at most
    ASSERT_TRUE(h->ChooseApp("Beta"));
    Pick(QM_MAIN_MIDDLE_LIST, 0);
    Press(QM_MAIN_SEPARATOR);
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{kBar, "Only"}));
    Pick(QM_MAIN_MIDDLE_LIST, 1);
    Press(QM_MAIN_SEPARATOR);
    EXPECT_EQ(LastBox(), Text(kIdsMemoryError));
    EXPECT_TRUE(h->system.Beeps().empty());
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{kBar, "Only"}));

    // A store the data file could not hold takes no separator either.
    Start();
    CItemArray& gamma = h->app.Store().GetAt(2)->GetItemList(kMiddleButton);
    gamma.InsertSeparator(0);
    const int room = kMaxFileIndexes - h->app.Store().CountIndexes();
    for (int i = 0; i < room; ++i) gamma.InsertSeparator(gamma.GetSize());
    ASSERT_EQ(h->app.Store().CountIndexes(), kMaxFileIndexes);
    ASSERT_TRUE(h->ChooseApp("Beta"));
    Pick(QM_MAIN_MIDDLE_LIST, 0);
    Press(QM_MAIN_SEPARATOR);
    EXPECT_EQ(LastBox(), Text(kIdsMemoryError));
    EXPECT_EQ(Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"Only"});
    EXPECT_EQ(h->app.Store().CountIndexes(), kMaxFileIndexes);
}

TEST_F(ItemCommandsTest, ASeparatorCannotBeEdited) {
    ASSERT_TRUE(h->ChooseApp("Alpha"));
    Pick(QM_MAIN_MIDDLE_LIST, 1);
    Press(QM_MAIN_SEPARATOR);
    Pick(QM_MAIN_MIDDLE_LIST, 1);
    const std::size_t beeps = h->system.Beeps().size();
    h->system.SendMessage(h->main, kWmCommand, CommandWParam(QM_MAIN_EDIT_ITEM, kBnClicked), 0);
    EXPECT_EQ(LastBox(), Text(kIdsCannotEditSeparator));
    EXPECT_EQ(h->system.Beeps().size(), beeps + 1);
    EXPECT_EQ(h->Dlg().RegistrationDialog(), nullptr);
}

TEST_F(ItemCommandsTest, DeleteAllAsksFirstAndSelectsTheEntryThatFollowed) {
    struct Case {
        const char* app;
        int answer;
        std::vector<std::string> entries;
        std::string selected;
    } cases[] = {
        {"Beta", kIdCancel, {"Alpha", "Beta", "Gamma"}, "Beta"},
        {"Beta", kIdOk, {"Alpha", "Gamma"}, "Gamma"},
        {"Gamma", kIdOk, {"Alpha", "Beta"}, "Beta"},
    };
    for (const Case& c : cases) {
        Start();
        ASSERT_TRUE(h->ChooseApp(c.app));
        h->system.AnswerNextMessageBox(c.answer);
        Press(QM_MAIN_DELETE_ALL);
        // Named: a missed click in the combobox may have chosen another one.
        EXPECT_EQ(LastBox(), c.app + ("\n" + Text(kIdsDeleteAllQuestion))) << c.app;
        EXPECT_EQ(h->system.MessageBoxes().back().style, kMbOkCancel | kMbIconQuestion);
        EXPECT_TRUE(h->system.Beeps().empty()) << c.app;
        EXPECT_EQ(h->Combo().Entries(), c.entries) << c.app;
        EXPECT_EQ(h->system.GetCaption(h->Control(QM_MAIN_APP_COMBO)), c.selected) << c.app;
        ASSERT_NE(h->Dlg().Lists().CurrentReg(), nullptr);
        EXPECT_EQ(h->Dlg().Lists().CurrentReg()->GetName(), c.selected) << c.app;
        EXPECT_EQ(h->app.Store().GetSize(), static_cast<int>(c.entries.size())) << c.app;
        EXPECT_EQ(h->app.Store().IsModified(), c.answer == kIdOk) << c.app;
        Rows(QM_MAIN_MIDDLE_LIST);
        Rows(QM_MAIN_RIGHT_LIST);
    }
}

TEST_F(ItemCommandsTest, DeletingTheLastApplicationLeavesNothingPointingAtIt) {
    store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg("Untitled - Editor", {{0x117, "Time/Date"}}));
    h = std::make_unique<MainWindowHarness>(*store);
    sim::FakeTargetApp editor(h->system, "Untitled - Editor");
    ASSERT_TRUE(h->ChooseApp("Untitled - Editor"));
    // A press in the application made its target pending; its popup has not been shown yet.
    SharedHookState& state = h->platform.HookState();
    state.querySerial = 1;
    state.queryWindow = editor.Edit();
    ASSERT_EQ(h->system.SendMessage(h->main, kUmQueryButton, editor.Edit(), 11 | 1 << 16), 1);
    state.queryWindow = kNoWindow;
    ASSERT_TRUE(h->Dlg().Popup().TargetPending());

    h->system.AnswerNextMessageBox(kIdOk);
    Press(QM_MAIN_DELETE_ALL);
    EXPECT_TRUE(h->Combo().Entries().empty());
    EXPECT_EQ(h->system.GetCaption(h->Control(QM_MAIN_APP_COMBO)), "");
    EXPECT_EQ(h->Dlg().Lists().CurrentReg(), nullptr);
    EXPECT_TRUE(h->Rows(QM_MAIN_MIDDLE_LIST).empty());
    EXPECT_FALSE(h->Dlg().Popup().TargetPending());
    h->system.PostMessage(h->main, kUmShowPopup, 0, 0);
    h->system.RunUntilIdle();
    EXPECT_TRUE(h->system.Popups().empty());
}

}  // namespace
}  // namespace qm::test
