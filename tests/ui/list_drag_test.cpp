// Reordering a list's items by dragging a row with the simulated mouse.
#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "tests/support/main_window_harness.h"
#include "ui/list_drag.h"

namespace qm::test {
namespace {

using Rows = std::vector<std::string>;

// Drags a row of a main-window list with simulated mouse input and checks the list's rows, the
// item array behind them, the cursor, the mouse capture and the modified flag. The fixture opens a
// window on a store with two applications, the first with five middle items and one right item,
// the second with none, and selects the first. Tests of the mouse go through presses, moves and
// releases in the harness; the tests of bad row numbers and of a failed insertion post the move
// message to the main window themselves.
std::unique_ptr<CRegList> FiveItems() {
    auto store = std::make_unique<CRegList>();
    store->InsertApp(
        MakeReg("app", {{1, "P"}, {2, "Q"}, {3, "R"}, {4, "S"}, {5, "T"}}, {{9, "X"}}));
    store->InsertApp(MakeReg("empty", {}));
    return store;
}

class ListDragTest : public ::testing::Test {
protected:
    void SetUp() override { h.Dlg().Lists().SelectApp(0); }

    // Reads the titles from the item array and not from the list box, so a test can tell whether
    // the data followed the rows. An application must be selected, since CurrentReg() is null
    // without one.
    Rows Items(int listId) {
        Rows titles;
        const CItemArray& items =
            h.Dlg().Lists().CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId));
        for (int i = 0; i < items.GetSize(); ++i) titles.push_back(*items.GetAt(i)->GetTitle());
        return titles;
    }
    // Press on a row, move over each row of the path in turn, release on the last.
    void DragRows(int listId, int from, std::initializer_list<int> path) {
        h.Press(h.RowPoint(listId, from));
        for (int row : path) h.Move(h.RowPoint(listId, row));
        // The path needs at least one row: with an empty one, size() - 1 would wrap round and
        // index outside the array.
        h.Release(h.RowPoint(listId, std::data(path)[path.size() - 1]));
    }
    // A point on a button, so it lies inside the main window but over neither list.
    Point OutsideLists() const { return sim::ControlCentre(h.system, h.main, QM_MAIN_SAVE_DATA); }
    const ListDragProc& Drag() { return *h.Dlg().ListDrag(); }
    // Idle takes both signs together: no drag under way and the source row back at -1.
    bool DraggingIdle() { return !Drag().Dragging() && Drag().DragFrom() == -1; }

    // Declared before the harness because members are built in this order and the harness is built
    // from *store.
    std::unique_ptr<CRegList> store = FiveItems();
    MainWindowHarness h{*store};
};

// The last row of path is also where the button is released, so path must not be empty.
struct DragCase {
    const char* name;
    int from;
    std::vector<int> path;
    Rows expected;
};

// While dragging, a mark shows where the row would go, and none over its own row or outside
// the list; after the drop the moved row is the selected one.
TEST_F(ListDragTest, AMarkShowsWhereTheRowGoesAndTheSelectionFollowsIt) {
    using Mark = std::optional<sim::SimPlatform::InsertMark>;
    const Hwnd list = h.Control(QM_MAIN_MIDDLE_LIST);
    const auto mark = [&] { return h.platform.InsertMarkOf(list); };
    h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    EXPECT_EQ(mark(), Mark()) << "over its own row";
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 3));
    EXPECT_EQ(mark(), Mark({3, true})) << "down: below the row under the pointer";
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    EXPECT_EQ(mark(), Mark({0, false})) << "up: above it";
    h.Move(OutsideLists());
    EXPECT_EQ(mark(), Mark()) << "outside the list";
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 3));
    h.Release(h.RowPoint(QM_MAIN_MIDDLE_LIST, 3));
    EXPECT_EQ(mark(), Mark()) << "gone with the drop";
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"P", "R", "S", "Q", "T"}));
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 3) << "the moved row, where it now is";
    h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 4));
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    h.Release(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"T", "P", "R", "S", "Q"}));
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 0);
}

TEST_F(ListDragTest, RowsAndItemsMoveTogether) {
    const DragCase cases[] = {
        {"down: after the row dropped on", 1, {2, 3}, {"P", "R", "S", "Q", "T"}},
        {"up: before the row dropped on", 3, {2, 1}, {"P", "S", "Q", "R", "T"}},
        {"to the end", 0, {1, 2, 3, 4}, {"Q", "R", "S", "T", "P"}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = FiveItems();
        MainWindowHarness g(*fresh);
        g.Dlg().Lists().SelectApp(0);
        g.Press(g.RowPoint(QM_MAIN_MIDDLE_LIST, c.from));
        for (int row : c.path) g.Move(g.RowPoint(QM_MAIN_MIDDLE_LIST, row));
        g.Release(g.RowPoint(QM_MAIN_MIDDLE_LIST, c.path.back()));
        EXPECT_EQ(g.Rows(QM_MAIN_MIDDLE_LIST), c.expected);
        const CItemArray& items = g.Dlg().Lists().CurrentReg()->GetItemList(kMiddleButton);
        for (int i = 0; i < items.GetSize(); ++i) {
            EXPECT_EQ(*items.GetAt(i)->GetTitle(), c.expected[static_cast<std::size_t>(i)]);
        }
        EXPECT_TRUE(items.IsModified());
        EXPECT_EQ(g.Rows(QM_MAIN_RIGHT_LIST), Rows{"X"}) << "the other list is untouched";
    }
}

// Press and release without a move leave the store unmodified, unlike the next test, where a move
// inside a single row is enough to count as a change.
TEST_F(ListDragTest, AClickWithoutMovingMovesNothingAndChangesNothing) {
    h.Click(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"P", "Q", "R", "S", "T"}));
    EXPECT_FALSE(h.app.Store().IsModified());
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 1) << "the list selects as usual";
    EXPECT_TRUE(DraggingIdle());
    EXPECT_EQ(h.system.Cursor().system, SystemCursor::kArrow);
    EXPECT_EQ(h.system.GetCapture(), kNoWindow);
}

TEST_F(ListDragTest, MovingWithinTheRowKeepsTheOrderButCountsAsAChange) {
    DragRows(QM_MAIN_MIDDLE_LIST, 2, {2});
    EXPECT_EQ(Items(QM_MAIN_MIDDLE_LIST), (Rows{"P", "Q", "R", "S", "T"}));
    EXPECT_TRUE(h.app.Store().IsModified());
}

TEST_F(ListDragTest, WhileDraggingTheListHoldsTheMouseAndShowsTheSizingCursor) {
    h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    // Capture and cursor are checked straight after the press: both change before the first move.
    EXPECT_EQ(h.system.GetCapture(), h.Control(QM_MAIN_MIDDLE_LIST));
    EXPECT_EQ(h.system.Cursor().system, SystemCursor::kSizeNs);
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 3));
    // The source row stays at 1 while the selection goes to 3; the move needs both numbers, so
    // following the pointer must not overwrite the source.
    EXPECT_EQ(Drag().DragFrom(), 1);
    EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 3) << "the selection follows the pointer";
    EXPECT_EQ(h.system.Cursor().system, SystemCursor::kSizeNs);
}

TEST_F(ListDragTest, OutsideTheListTheNoDropCursorShowsAndTheReleaseMovesNothing) {
    // One point is over a button and the other over a row of the right list, which must not accept
    // a drop either. Both passes use the same window, so the second also depends on the first
    // having cleaned up.
    for (const Point outside : {OutsideLists(), h.RowPoint(QM_MAIN_RIGHT_LIST, 0)}) {
        h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
        h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 2));
        h.Move(outside);
        EXPECT_EQ(sim::SimSystem::LoadedCursorId(h.system.Cursor().loaded), kCursorNoDrop);
        EXPECT_EQ(h.CurSel(QM_MAIN_MIDDLE_LIST), 2) << "the list does not follow outside";
        // A second move outside, one pixel lower: loading the cursor on each move would make the
        // count 2.
        h.Move({outside.x, static_cast<std::int16_t>(outside.y + 1)});
        EXPECT_EQ(h.system.LoadedCursorCount(), 1u) << "loaded once per drag";
        h.Release(outside);
        EXPECT_EQ(h.system.Cursor(), sim::CursorShape{});
        EXPECT_EQ(h.system.LoadedCursorCount(), 0u);
        EXPECT_EQ(h.system.GetCapture(), kNoWindow);
        EXPECT_TRUE(DraggingIdle());
    }
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"P", "Q", "R", "S", "T"}));
    EXPECT_EQ(h.Rows(QM_MAIN_RIGHT_LIST), Rows{"X"}) << "items never change lists";
    EXPECT_FALSE(h.app.Store().IsModified());
}

TEST_F(ListDragTest, BackInsideTheSizingCursorReturnsAndTheReleaseMoves) {
    h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    // Leaving the list does not end the drag. P is still the dragged row when the pointer comes
    // back, and lands at index 2.
    h.Move(OutsideLists());
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 2));
    EXPECT_EQ(h.system.Cursor().system, SystemCursor::kSizeNs);
    EXPECT_EQ(h.system.Cursor().loaded, 0u);
    h.Release(h.RowPoint(QM_MAIN_MIDDLE_LIST, 2));
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"Q", "R", "P", "S", "T"}));
    EXPECT_EQ(h.system.LoadedCursorCount(), 0u);
}

TEST_F(ListDragTest, ADragInAnEmptyListMovesNothing) {
    // The second application has no items, so the presses and moves below fall where rows 0 to 2
    // would be.
    h.Dlg().Lists().SelectApp(1);
    ASSERT_TRUE(h.Rows(QM_MAIN_MIDDLE_LIST).empty());
    DragRows(QM_MAIN_MIDDLE_LIST, 0, {1, 2});
    EXPECT_TRUE(h.Rows(QM_MAIN_MIDDLE_LIST).empty());
    EXPECT_FALSE(h.app.Store().IsModified());
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

TEST_F(ListDragTest, LosingTheMouseInMidDragEndsTheDragWithoutAMove) {
    const Hwnd elsewhere = h.Control(QM_MAIN_RIGHT_LIST);
    struct Loss {
        const char* name;
        std::function<void()> take;
    } losses[] = {
        {"another window takes the mouse", [&] { h.system.SetCapture(elsewhere); }},
        {"a message box", [&] { h.platform.MessageBox(h.main, "x", "y", kMbOk); }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
        h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
        // Leaving the list first loads the no-drop cursor, so the count of 0 after the loss shows
        // that it was freed.
        h.Move(OutsideLists());
        loss.take();
        EXPECT_TRUE(DraggingIdle());
        EXPECT_EQ(h.system.Cursor(), sim::CursorShape{});
        EXPECT_EQ(h.system.LoadedCursorCount(), 0u);
        // In the first case the right list still holds the mouse; letting go of it keeps that
        // capture from taking the release below.
        h.system.ReleaseCapture();
        // A late release over row 3 must not finish the drag that began on row 0.
        h.Release(h.RowPoint(QM_MAIN_MIDDLE_LIST, 3));
        EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"P", "Q", "R", "S", "T"}));
    }
    EXPECT_FALSE(h.app.Store().IsModified());
}

TEST_F(ListDragTest, MoveMessagesThatNameNoRowAreIgnored) {
    const Hwnd list = h.Control(QM_MAIN_MIDDLE_LIST);
    // With five rows the valid indexes are 0 to 4, so 5 is the first one past the end. Each bad
    // value is tried as source and as target.
    for (const auto& [from, to] : {std::pair{-1, 2}, {2, -1}, {-1, -1}, {5, 0}, {0, 5}}) {
        h.system.PostMessage(h.main, kUmMoveItem, list, PackMoveItem(from, to));
    }
    h.system.RunUntilIdle();
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"P", "Q", "R", "S", "T"}));
    EXPECT_FALSE(h.app.Store().IsModified());
}

TEST(ListDragOutOfSpace, AFailedInsertionIsReportedAndRowsStayWithTheirItems) {
    auto store = FiveItems();
    MainWindowHarness h(*store, 5);
    h.Dlg().Lists().SelectApp(0);
    const Hwnd list = h.Control(QM_MAIN_MIDDLE_LIST);
    h.system.PostMessage(h.main, kUmMoveItem, list, PackMoveItem(0, 3));
    h.system.RunUntilIdle();
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsMemoryError));
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (Rows{"P", "Q", "R", "S", "T"}));
    EXPECT_FALSE(h.Dlg().Lists().CurrentReg()->GetItemList(kMiddleButton).IsModified());
}

TEST_F(ListDragTest, TheListsAreGivenBackTheirOwnProcedureAtClose) {
    h.system.SendMessage(h.main, kWmClose, 0, 0);
    EXPECT_EQ(h.Dlg().ListDrag(), nullptr);
    EXPECT_FALSE(h.system.IsWindow(h.main));
}

}  // namespace
}  // namespace qm::test
