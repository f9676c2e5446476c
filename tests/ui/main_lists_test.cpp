// The main window's combobox and item lists, worked with the simulated mouse and keyboard.
#include <gtest/gtest.h>

#include "res/string_table.h"
#include "tests/support/main_window_harness.h"

namespace qm::test {
namespace {

// Works the main window's application combobox and two item lists by clicks, keys and direct
// calls, and compares what they show with the store. Choosing an application is the step most
// checks build on: it refills both lists and sets the current registration, which is null while
// nothing is chosen. Later groups limit how many entries a control accepts, or use names and
// titles of unusual form. An item with ID 0 is a separator and shows as this row of 29 hyphens.
const std::string kSeparatorRow(29, '-');

// Store order is by unsigned bytes: "Zeta" < "alpha" < "(無題)..." is not the combobox's order.
std::unique_ptr<CRegList> ThreeApps() {
    // The store and the combobox disagree on purpose: 'Z' is 0x5A and 'a' is 0x61, so Zeta has
    // store index 0 and alpha 1, while the combobox lists alpha first. Code that used one index
    // for the other would pick the wrong application.
    auto store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg("alpha", {{101, "Open"}, {0, ""}, {102, "Save"}}, {{201, "Cut"}}));
    store->InsertApp(MakeReg("Zeta", {{301, "Run"}}, {{401, "Stop"}, {402, "Step"}}));
    // あい, with the title 編集
    store->InsertApp(MakeReg("\x82\xa0\x82\xa2", {}, {{501, "\x95\xd2\x8f\x57"}}));
    return store;
}

class MainListsTest : public ::testing::Test {
protected:
    std::unique_ptr<CRegList> store = ThreeApps();
    MainWindowHarness h{*store};
};

TEST_F(MainListsTest, StartsWithEveryNameInTheComboboxOwnOrderAndTheFirstSelected) {
    ASSERT_TRUE(h.started);
    EXPECT_EQ(h.Combo().Entries(), (std::vector<std::string>{"alpha", "Zeta", "\x82\xa0\x82\xa2"}));
    EXPECT_EQ(h.system.SendMessage(h.Control(QM_MAIN_APP_COMBO), kCbGetCurSel, 0, 0), 0);
    EXPECT_EQ(h.system.GetCaption(h.Control(QM_MAIN_APP_COMBO)), "alpha");
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST),
              (std::vector<std::string>{"Open", kSeparatorRow, "Save"}));
    ASSERT_NE(h.Dlg().Lists().CurrentReg(), nullptr);
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "alpha");
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

// A long name is seen whole in the dropped list: as wide as the longest entry, at the start and
// as registrations come, never narrower than the field.
TEST(MainListsDroppedWidth, AsWideAsTheLongestName) {
    const auto wide = [](std::size_t bytes) {
        return static_cast<std::intptr_t>(bytes) * sim::SimPlatform::kTextByteWidth +
               sim::SimPlatform::kDroppedMargin;
    };
    auto store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg("a", {}));
    store->InsertApp(MakeReg(std::string(40, 'n').c_str(), {}));
    MainWindowHarness h(*store);
    const Hwnd combo = h.Control(QM_MAIN_APP_COMBO);
    EXPECT_EQ(h.system.SendMessage(combo, kCbGetDroppedWidth, 0, 0), wide(40));
    h.Dlg().Lists().AddAppEntry(std::string(60, 'w'));
    EXPECT_EQ(h.system.SendMessage(combo, kCbGetDroppedWidth, 0, 0), wide(60));
    h.Click(sim::ControlCentre(h.system, h.main, QM_MAIN_APP_COMBO));
    EXPECT_EQ(h.system.GetWindowRect(h.Combo().DropDown()).Width(), wide(60));

    auto few = std::make_unique<CRegList>();
    few->InsertApp(MakeReg("a", {}));
    MainWindowHarness narrow(*few);
    const Hwnd field = narrow.Control(QM_MAIN_APP_COMBO);
    EXPECT_EQ(narrow.system.SendMessage(field, kCbGetDroppedWidth, 0, 0),
              narrow.system.GetWindowRect(field).Width());
}

// After a restart the application chosen last is shown again; one no longer registered, or a
// settings file without one, gives the first.
TEST(MainListsRestart, TheApplicationChosenLastIsSelectedAgain) {
    auto store = ThreeApps();
    std::string settings;
    {
        MainWindowHarness first(*store);
        ASSERT_TRUE(first.ChooseApp("Zeta"));
        first.system.SendMessage(first.main, kWmClose, 0, 0);
        ASSERT_FALSE(first.system.IsWindow(first.main));
        settings = first.system.ProfileFiles().Text("Z:\\QM\\QUIKMN.INI").value_or("");
    }
    EXPECT_NE(settings.find("LastApp=Zeta\r\n"), std::string::npos) << settings;
    const struct {
        std::string settings;
        std::string selected;
    } cases[] = {
        {settings, "Zeta"},
        {"[Window]\r\nLastApp=\x82\xa0\x82\xa2\r\n", "\x82\xa0\x82\xa2"},
        {"[Window]\r\nLastApp=Gone\r\n", "alpha"},
        {"", "alpha"},
    };
    for (const auto& c : cases) {
        MainWindowHarness next(*store, static_cast<std::size_t>(-1), c.settings);
        EXPECT_EQ(next.system.GetCaption(next.Control(QM_MAIN_APP_COMBO)), c.selected)
            << c.settings;
        ASSERT_NE(next.Dlg().Lists().CurrentReg(), nullptr);
        EXPECT_EQ(next.Dlg().Lists().CurrentReg()->GetName(), c.selected);
    }
}

TEST_F(MainListsTest, ChoosingAnEntryByMouseFillsBothListsInArrayOrder) {
    ASSERT_TRUE(h.ChooseApp("alpha"));
    EXPECT_EQ(h.Combo().DropDown(), kNoWindow) << "the drop-down closes on the choice";
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST),
              (std::vector<std::string>{"Open", kSeparatorRow, "Save"}));
    EXPECT_EQ(h.Rows(QM_MAIN_RIGHT_LIST), std::vector<std::string>{"Cut"});
    ASSERT_NE(h.Dlg().Lists().CurrentReg(), nullptr);
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "alpha");

    // Entry 1 of the combobox is store index 0: the text decides, not the index.
    ASSERT_TRUE(h.ChooseApp("Zeta"));
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "Zeta");
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{"Run"});
    EXPECT_EQ(h.Rows(QM_MAIN_RIGHT_LIST), (std::vector<std::string>{"Stop", "Step"}));

    ASSERT_TRUE(h.ChooseApp("\x82\xa0\x82\xa2"));
    EXPECT_TRUE(h.Rows(QM_MAIN_MIDDLE_LIST).empty());
    EXPECT_EQ(h.Rows(QM_MAIN_RIGHT_LIST), std::vector<std::string>{"\x95\xd2\x8f\x57"});
}

TEST_F(MainListsTest, APressOutsideTheDropDownClosesItAndChangesNothing) {
    ASSERT_TRUE(h.ChooseApp("alpha"));
    h.Click(sim::ControlCentre(h.system, h.main, QM_MAIN_APP_COMBO));
    ASSERT_NE(h.Combo().DropDown(), kNoWindow);
    h.Click(sim::ControlCentre(h.system, h.main, QM_MAIN_RIGHT_LIST));
    EXPECT_EQ(h.Combo().DropDown(), kNoWindow);
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "alpha");
    EXPECT_EQ(h.system.GetCaption(h.Control(QM_MAIN_APP_COMBO)), "alpha");
}

// Selecting in one list clears the other to -1. The third click checks the same in the opposite
// direction.
TEST_F(MainListsTest, OnlyOneListShowsASelection) {
    ASSERT_TRUE(h.ChooseApp("alpha"));
    h.Click(h.RowPoint(QM_MAIN_MIDDLE_LIST, 2));
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 2);
    h.Click(h.RowPoint(QM_MAIN_RIGHT_LIST, 0));
    EXPECT_EQ(h.CurSel(QM_MAIN_RIGHT_LIST), 0);
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), -1);
    h.Click(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 0);
    EXPECT_EQ(h.CurSel(QM_MAIN_RIGHT_LIST), -1);
}

TEST_F(MainListsTest, SelectAppRunsTheSelectionChangeBeforeItReturns) {
    h.Dlg().Lists().SelectApp(1);
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "Zeta");
    EXPECT_EQ(h.Rows(QM_MAIN_RIGHT_LIST), (std::vector<std::string>{"Stop", "Step"}));

    h.Dlg().Lists().SelectApp(-1);
    EXPECT_EQ(h.system.GetCaption(h.Control(QM_MAIN_APP_COMBO)), "");
    EXPECT_TRUE(h.Rows(QM_MAIN_MIDDLE_LIST).empty());
    EXPECT_TRUE(h.Rows(QM_MAIN_RIGHT_LIST).empty());
    EXPECT_EQ(h.Dlg().Lists().CurrentReg(), nullptr);
}

TEST_F(MainListsTest, DeleteAppEntryRemovesTheEntryAndRefreshesNothing) {
    h.Dlg().Lists().SelectApp(0);
    h.Dlg().Lists().DeleteAppEntry(1);
    EXPECT_EQ(h.Combo().Entries(), (std::vector<std::string>{"alpha", "\x82\xa0\x82\xa2"}));
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "alpha");
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST).size(), 3u);
}

TEST_F(MainListsTest, EscapeDoesNothingAndEnterOnAListStartsTheCloseHandling) {
    // With a modified store, closing would ask about saving. Without this, the absence of a
    // message box after Escape would prove little.
    h.app.Store().SetModified();
    h.Key(QM_MAIN_MIDDLE_LIST, kVkEscape);
    EXPECT_TRUE(h.system.IsWindow(h.main));
    EXPECT_TRUE(h.system.MessageBoxes().empty());

    // The answer is set before the key because the message box opens, and has to be answered,
    // while the key is being handled.
    h.system.AnswerNextMessageBox(kIdCancel);
    h.Key(QM_MAIN_RIGHT_LIST, kVkReturn);
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsSaveQuestion));
    EXPECT_TRUE(h.system.IsWindow(h.main)) << "cancelled";

    // With No as the answer the close goes through although the store is still modified.
    h.system.AnswerNextMessageBox(kIdNo);
    h.Key(QM_MAIN_MIDDLE_LIST, kVkReturn);
    EXPECT_FALSE(h.system.IsWindow(h.main));
}

TEST_F(MainListsTest, TheSaveButtonWritesOnlyWhenSomethingChanged) {
    const std::optional<Bytes> before = h.files.Get(MainWindowHarness::kDataPath);
    const int steps = h.files.Steps();
    h.Click(sim::ControlCentre(h.system, h.main, QM_MAIN_SAVE_DATA));
    EXPECT_EQ(h.files.Steps(), steps) << "nothing changed: no file touched";

    h.Dlg().Lists().SelectApp(0);
    h.Click(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    h.Click(sim::ControlCentre(h.system, h.main, QM_MAIN_SEPARATOR));
    h.Click(sim::ControlCentre(h.system, h.main, QM_MAIN_SAVE_DATA));
    EXPECT_TRUE(h.files.Get("Z:\\QM\\QUIKMN.BAK").has_value());
    EXPECT_NE(h.files.Get(MainWindowHarness::kDataPath), before);
    EXPECT_FALSE(h.app.Store().IsModified());
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

TEST_F(MainListsTest, MinimisedTheWindowDrawsIconTwoOverItsOwnBackground) {
    const Hwnd main = h.main;
    EXPECT_EQ(h.platform.WindowIcon(main), h.Dlg().Icon());
    EXPECT_EQ(h.system.SendMessage(main, kWmQueryDragIcon, 0, 0),
              static_cast<std::intptr_t>(h.Dlg().Icon()));

    // 0 tells Windows that the background was not erased here; minimised, the answer below is 1
    // because painting erases it itself.
    EXPECT_EQ(h.system.SendMessage(main, kWmEraseBkgnd, 0, 0), 0) << "shown: default erasing";
    h.system.SendMessage(main, kWmPaint, 0, 0);
    EXPECT_TRUE(h.platform.PaintLog().empty());

    // 6 is Win32's SW_MINIMIZE.
    h.platform.ShowWindow(main, 6);
    EXPECT_EQ(h.system.SendMessage(main, kWmEraseBkgnd, 0, 0), 1);
    h.system.SendMessage(main, kWmPaint, 0, 0);
    // The order matters: the background is erased before the icon is drawn, or it would cover the
    // icon, and both happen between begin and end.
    EXPECT_EQ(h.platform.PaintLog(), (std::vector<std::string>{"begin", "erase icon background",
                                                               "mapmode 1", "icon 0 0 2", "end"}));

    h.system.SendMessage(main, kWmClose, 0, 0);
    EXPECT_EQ(h.platform.LoadedIconCount(), 0u) << "destroyed at close";
}

// Insertions that answer out of space are memory errors, reported with string 51.
TEST(MainListsOutOfSpace, TheComboboxAtStartUpStopsTheInitialisation) {
    auto store = ThreeApps();
    // With a limit of 2, the combobox takes two of the three names and the third insertion fails.
    MainWindowHarness h(*store, 2);
    // Starting still succeeds: the failure ends the dialog's initialisation, not the program.
    ASSERT_TRUE(h.started);
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsMemoryError));
    EXPECT_EQ(h.system.MessageBoxes()[0].owner, h.main);
    EXPECT_EQ(h.system.MessageBoxes()[0].style, kMbOk | kMbIconExclamation);
    EXPECT_EQ(h.Combo().Entries().size(), 2u);
    EXPECT_EQ(h.Dlg().ListDrag(), nullptr) << "the later steps are skipped";
    EXPECT_EQ(h.Dlg().Icon(), 0u);
    EXPECT_EQ(h.platform.ShownWindows(), std::vector<Hwnd>{h.main}) << "shown all the same";
}

TEST(MainListsOutOfSpace, AFullListKeepsWhatItHoldsAndTheOtherListStillFills) {
    auto store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg("app", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}},
                             {{5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}}));
    MainWindowHarness h(*store, 3);  // the first application selected at the start
    ASSERT_EQ(h.system.MessageBoxes().size(), 2u) << "one report per list";
    EXPECT_EQ(h.system.MessageBoxes()[1].text, LoadStringCp932(kIdsMemoryError));
    EXPECT_EQ(h.Rows(QM_MAIN_RIGHT_LIST), (std::vector<std::string>{"e", "f", "g"}));
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), "app");
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// Data files that the program itself would not write, but that a file can hold.
TEST(MainListsOddData, NamesThatDifferOnlyInCaseEachShowTheirOwnItems) {
    auto store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg("abc", {{1, "lower"}}));
    store->InsertApp(MakeReg("ABC", {{2, "upper"}}));
    MainWindowHarness h(*store);
    ASSERT_EQ(h.Combo().Entries().size(), 2u);
    for (const auto& [name, row] : {std::pair{"abc", "lower"}, {"ABC", "upper"}}) {
        ASSERT_TRUE(h.ChooseApp(name));
        EXPECT_EQ(h.Dlg().Lists().CurrentReg()->GetName(), name);
        EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), std::vector<std::string>{row});
    }
}

TEST(MainListsOddData, EmptyAndMalformedTitlesStillGiveOneRowPerItem) {
    auto store = std::make_unique<CRegList>();
    // An empty title, and one that ends in the first byte of a double-byte character.
    store->InsertApp(MakeReg("app", {{1, ""}, {2, "x\x82"}, {0, ""}}));
    MainWindowHarness h(*store);
    h.Dlg().Lists().SelectApp(0);
    // The ID decides what is a separator, not the title: ID 1 with an empty title gives an empty
    // row, ID 0 gives the hyphens. The lone first byte must come back unchanged, without taking
    // the end of the string as its second half.
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{"", "x\x82", kSeparatorRow}));
}

// The combobox's text is read with the usual 63-byte limit, so a longer name matches nothing
// and the lists stay empty.
TEST(MainListsOddData, ANameLongerThanTheTextLimitShowsNoItems) {
    auto store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg(std::string(70, 'n'), {{1, "long"}}));
    MainWindowHarness h(*store);
    h.Dlg().Lists().SelectApp(0);
    // The 70-byte name reads back as 63 bytes and equals no name in the store. That is treated
    // like no selection, without a message.
    EXPECT_EQ(h.Dlg().Lists().CurrentReg(), nullptr);
    EXPECT_TRUE(h.Rows(QM_MAIN_MIDDLE_LIST).empty());
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

}  // namespace
}  // namespace qm::test
