// The simulation's dialog controls behave as the real ones do where the program relies on it.
#include <gtest/gtest.h>

#include "platform/control_messages.h"
#include "platform/window_handler.h"
#include "res/control_ids.h"
#include "sim/sim_platform.h"

namespace qm::sim {
namespace {

// The main window's template with a handler that records the commands it is sent.
struct RecordingDialog final : WindowHandler {
    // Does nothing because the fixture keeps the window handle itself, in `dialog`.
    void SetWindow(Hwnd) override {}
    // Reports each message as handled with the answer 0, but keeps only the wParam of a
    // kWmCommand. That lets a test compare `commands` as a whole and so notice a notification that
    // came twice or from the wrong control.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t,
                             bool& handled) override {
        if (message == kWmCommand) commands.push_back(wParam);
        handled = true;
        return 0;
    }
    std::vector<std::uintptr_t> commands;
};

class SimControlsTest : public ::testing::Test {
protected:
    // Looks the control up by its id on each call and returns the control's own answer, which is
    // what the tests mostly check.
    std::intptr_t Send(int id, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam = 0) {
        return system.SendMessage(system.FindChild(dialog, id), message, wParam, lParam);
    }
    std::intptr_t SendText(int id, std::uint32_t message, std::uintptr_t wParam,
                           const std::string& text) {
        return platform.SendTextMessage(system.FindChild(dialog, id), message, wParam, text);
    }
    // Scripts one left-button event and runs it at once, so a test can check the state between the
    // press, the move and the release.
    void Mouse(Input::Kind kind, Point at) {
        system.Script({kind, Input::Button::kLeft, at});
        system.RunScript();
    }

    // The order of these members matters, since each initialiser uses the ones above it:
    // `platform` needs `system`, `dialog` needs `platform` and `handler`, and `list` needs
    // `dialog`. Moving one up would make it use an object that is not built yet.
    SimSystem system;
    SimPlatform platform{system, system.CreateTask()};
    RecordingDialog handler;
    Hwnd dialog = platform.CreateModelessDialog("MausexDlg", handler);
    Hwnd list = system.FindChild(dialog, QM_MAIN_MIDDLE_LIST);
};

TEST_F(SimControlsTest, TheComboboxSortsLettersWithoutCaseAndDoubleByteTextByItsBytes) {
    const std::string a = "\x82\xa0";   // あ
    const std::string ka = "\x82\xa9";  // か
    // The names go in unsorted, so the expected order can only come from the combobox. A plain
    // byte comparison would put "Gamma" ahead of "alpha2"; the lead byte 0x82 puts both Japanese
    // letters after the Latin ones, and their second bytes, 0xA0 and 0xA9, decide between them.
    const std::vector<std::string> names{"beta", ka, "Alpha", a, "alpha2", "Gamma"};
    for (const std::string& name : names) {
        SendText(QM_MAIN_APP_COMBO, kCbAddString, 0, name);
    }
    EXPECT_EQ(platform.Controls().ComboBox(system.FindChild(dialog, QM_MAIN_APP_COMBO))->Entries(),
              (std::vector<std::string>{"Alpha", "alpha2", "beta", "Gamma", a, ka}));
    // "b" comes after "Alpha" and "alpha2" and before "beta", hence index 2.
    EXPECT_EQ(SendText(QM_MAIN_APP_COMBO, kCbAddString, 0, "b"), 2)
        << "the answer is where it went";
}

TEST_F(SimControlsTest, ComboboxSelectionIsItsTextAndAnInvalidIndexClearsIt) {
    const Hwnd combo = system.FindChild(dialog, QM_MAIN_APP_COMBO);
    SendText(QM_MAIN_APP_COMBO, kCbAddString, 0, "one");
    SendText(QM_MAIN_APP_COMBO, kCbAddString, 0, "two");
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbSetCurSel, 1), 1);
    EXPECT_EQ(system.GetCaption(combo), "two");
    // With two entries, index 5 is out of range. The answer is an error, and the earlier selection
    // is dropped together with its text instead of being kept.
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbSetCurSel, 5), kCbErr);
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbGetCurSel, 0), kCbErr);
    EXPECT_EQ(system.GetCaption(combo), "");
    // Selects "two" again so that the deletion below hits the selected entry. Its answer, 1, is
    // the number of entries left.
    Send(QM_MAIN_APP_COMBO, kCbSetCurSel, 1);
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbDeleteString, 1), 1);
    EXPECT_EQ(system.GetCaption(combo), "") << "the selected entry went";
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbDeleteString, 3), kCbErr);
}

TEST_F(SimControlsTest, ListSelectionStaysOnItsRowAsRowsComeAndGo) {
    for (const char* row : {"a", "b", "c"}) SendText(QM_MAIN_MIDDLE_LIST, kLbAddString, 0, row);
    // Selects "b", the row that the steps below follow by its index.
    Send(QM_MAIN_MIDDLE_LIST, kLbSetCurSel, 1);
    SendText(QM_MAIN_MIDDLE_LIST, kLbInsertString, 0, "first");
    // The row put in at index 0 pushes "b" from 1 to 2, and the selection moves with it; deleting
    // that row brings both back to 1.
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbGetCurSel, 0), 2);
    Send(QM_MAIN_MIDDLE_LIST, kLbDeleteString, 0);
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbGetCurSel, 0), 1);
    // Only "a", "b" and "c" are left, so index 9 is refused and nothing is added. Asking for the
    // text of a missing row gives an empty string.
    EXPECT_EQ(SendText(QM_MAIN_MIDDLE_LIST, kLbInsertString, 9, "x"), kLbErr);
    EXPECT_EQ(platform.GetListText(list, 1), "b");
    EXPECT_EQ(platform.GetListText(list, 7), "");
    // An index of -1 clears the selection. The answer is kLbErr although the request is carried
    // out, so a caller can't tell it from a failure by the answer alone.
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbSetCurSel, static_cast<std::uintptr_t>(-1)), kLbErr);
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbGetCurSel, 0), kLbErr);
}

TEST_F(SimControlsTest, TheHeldButtonDragsTheSelectionAndTheReleaseNotifiesOnce) {
    for (const char* row : {"a", "b", "c", "d"})
        SendText(QM_MAIN_MIDDLE_LIST, kLbAddString, 0, row);
    // The press makes the list capture the mouse, which is why the later events reach it wherever
    // they happen.
    Mouse(Input::Kind::kPress, ListRowPoint(system, list, 0));
    EXPECT_EQ(system.GetCapture(), list);
    Mouse(Input::Kind::kMove, ListRowPoint(system, list, 2));
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbGetCurSel, 0), 2);
    EXPECT_TRUE(handler.commands.empty()) << "nothing until the release";
    // Held outside, the mouse still belongs to the list; the selection stays.
    Mouse(Input::Kind::kMove, ControlCentre(system, dialog, QM_MAIN_SAVE_DATA));
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbGetCurSel, 0), 2);
    // The release happens over the save button but goes to the list, which gives up the capture.
    // The one command recorded is the list's, with none from the button.
    Mouse(Input::Kind::kRelease, ControlCentre(system, dialog, QM_MAIN_SAVE_DATA));
    EXPECT_EQ(system.GetCapture(), kNoWindow);
    EXPECT_EQ(handler.commands,
              std::vector<std::uintptr_t>{CommandWParam(QM_MAIN_MIDDLE_LIST, kLbnSelChange)});
    Mouse(Input::Kind::kMove, ListRowPoint(system, list, 3));
    EXPECT_EQ(Send(QM_MAIN_MIDDLE_LIST, kLbGetCurSel, 0), 2) << "released: moves no longer select";
}

TEST_F(SimControlsTest, TheWindowThatHeldTheMouseIsToldWhoHasItNow) {
    std::vector<std::intptr_t> told;
    const Hwnd holder = system.CreateWindow(platform.Task(), {});
    system.SetWindowProc(holder, [&](Hwnd, std::uint32_t m, std::uintptr_t, std::intptr_t l) {
        if (m == kWmCaptureChanged) told.push_back(l);
        return std::intptr_t{0};
    });
    // Nobody held the mouse before this call, so no message is sent. The second call tells the
    // holder its own handle, the third the list's. The fourth takes the mouse from the list, whose
    // message isn't recorded here, and the release reports 0.
    system.SetCapture(holder);
    system.SetCapture(holder);
    system.SetCapture(list);
    system.SetCapture(holder);
    system.ReleaseCapture();
    const auto self = static_cast<std::intptr_t>(holder);
    EXPECT_EQ(told, (std::vector<std::intptr_t>{self, static_cast<std::intptr_t>(list), 0}));
}

TEST_F(SimControlsTest, TheDropDownClosesWhenItLosesTheMouse) {
    const Hwnd combo = system.FindChild(dialog, QM_MAIN_APP_COMBO);
    SendText(QM_MAIN_APP_COMBO, kCbAddString, 0, "one");
    // A full click on the closed combobox leaves its list dropped down.
    Mouse(Input::Kind::kPress, ControlCentre(system, dialog, QM_MAIN_APP_COMBO));
    Mouse(Input::Kind::kRelease, ControlCentre(system, dialog, QM_MAIN_APP_COMBO));
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbGetDroppedState, 0), 1);
    // Opening a message box takes the mouse away from the combobox, which closes the list without
    // choosing "one": the caption stays empty and the dialog gets no command.
    platform.MessageBox(dialog, "x", "y", kMbOk);
    EXPECT_EQ(Send(QM_MAIN_APP_COMBO, kCbGetDroppedState, 0), 0);
    EXPECT_EQ(system.GetCaption(combo), "");
    EXPECT_TRUE(handler.commands.empty());
}

}  // namespace
}  // namespace qm::sim
