// The main window's flows as the messages they send and post: the selection change fills the
// right list before the middle one, and a drag posts its move before the list sees the release.
#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "tests/support/main_window_harness.h"
#include "tests/support/message_sequence.h"
#include "ui/list_drag.h"

namespace qm::test {
namespace {

enum Role { kMain, kCombo, kMiddle, kRight };

std::unique_ptr<CRegList> OneApp() {
    auto store = std::make_unique<CRegList>();
    store->InsertApp(MakeReg("app", {{1, "P"}, {2, "Q"}, {3, "R"}}, {{9, "X"}}));
    return store;
}

class MainWindowFlowTest : public ::testing::Test {
protected:
    ::testing::AssertionResult Sequence(std::span<const ExpectedMessage> expected) {
        return CheckSequence(h.system, expected,
                             {{kMain, h.main},
                              {kCombo, h.Control(QM_MAIN_APP_COMBO)},
                              {kMiddle, h.Control(QM_MAIN_MIDDLE_LIST)},
                              {kRight, h.Control(QM_MAIN_RIGHT_LIST)}});
    }

    std::unique_ptr<CRegList> store = OneApp();
    MainWindowHarness h{*store};
};

TEST_F(MainWindowFlowTest, SelectAppSendsTheNotificationAndFillsTheRightListFirst) {
    h.system.ClearMessageLog();
    h.Dlg().Lists().SelectApp(0);
    // The notification is sent, and carries the combobox's window as Win32 packs it.
    const ExpectedMessage selectApp[] = {
        {kCombo, kCbSetCurSel, kSent | kWParam, 0},
        {kMain, kWmCommand, kSent | kWParam | kLParam,
         CommandWParam(QM_MAIN_APP_COMBO, kCbnSelChange),
         static_cast<std::intptr_t>(h.Control(QM_MAIN_APP_COMBO))},
        {kCombo, kWmGetText, kSent | kOptional},
        {kRight, kLbResetContent, kSent},
        {kRight, kLbAddString, kSent},
        {kMiddle, kLbResetContent, kSent},
        {kMiddle, kLbAddString, kSent},
        {kMiddle, kLbAddString, kSent},
        {kMiddle, kLbAddString, kSent},
        // The buttons follow: no row selected, an application selected.
        {kRight, kLbGetCurSel, kSent},
        {kMiddle, kLbGetCurSel, kSent},
        {kCombo, kCbGetCurSel, kSent},
    };
    EXPECT_TRUE(Sequence(selectApp));
}

TEST_F(MainWindowFlowTest, TheMoveIsPostedBeforeTheListSeesTheRelease) {
    h.Dlg().Lists().SelectApp(0);
    h.system.ClearMessageLog();
    h.Press(h.RowPoint(QM_MAIN_MIDDLE_LIST, 0));
    h.Move(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    h.Release(h.RowPoint(QM_MAIN_MIDDLE_LIST, 1));
    static const ExpectedMessage kDrag[] = {
        {kMiddle, kWmLButtonDown, kPosted},
        // The list takes the mouse again itself: no loss of it.
        {kMiddle, kWmCaptureChanged, kSent},
        {kMiddle, kWmMouseMove, kPosted},
        {kMiddle, kLbGetCurSel, kSent},
        // Once the list has followed the pointer: where the insertion mark goes.
        {kMiddle, kLbGetCurSel, kSent},
        {kMiddle, kWmLButtonUp, kPosted},
        {kMiddle, kLbGetCurSel, kSent},
        {kMain, kUmMoveItem, kPosted | kWParamWindow | kLParam, kMiddle, PackMoveItem(0, 1)},
        {kMiddle, kWmCaptureChanged, kSent | kLParam, 0, 0},
        // Only now does the list handle the release and tell its selection.
        {kMain, kWmCommand, kSent | kWParam, CommandWParam(QM_MAIN_MIDDLE_LIST, kLbnSelChange)},
        {kRight, kLbSetCurSel, kSent},
        {kRight, kLbGetCurSel, kSent},
        {kMiddle, kLbGetCurSel, kSent},
        {kCombo, kCbGetCurSel, kSent},
        // The move, when the main window retrieves it, and the buttons after it.
        {kMiddle, kLbGetCount, kSent},
        {kMiddle, kLbGetTextLen, kSent | kWParam, 0},
        {kMiddle, kLbGetText, kSent | kWParam, 0},
        {kMiddle, kLbInsertString, kSent | kWParam, 2},
        {kMiddle, kLbDeleteString, kSent | kWParam, 0},
        // The selection goes with the row.
        {kMiddle, kLbSetCurSel, kSent | kWParam, 1},
        {kRight, kLbGetCurSel, kSent},
        {kMiddle, kLbGetCurSel, kSent},
        {kCombo, kCbGetCurSel, kSent},
    };
    EXPECT_TRUE(Sequence(kDrag));
    EXPECT_EQ(h.Rows(QM_MAIN_MIDDLE_LIST), (std::vector<std::string>{"Q", "P", "R"}));
}

}  // namespace
}  // namespace qm::test
