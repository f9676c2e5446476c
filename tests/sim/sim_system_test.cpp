// The behaviours of the simulation that the system relies on.
#include <gtest/gtest.h>

#include "sim/sim_system.h"

namespace qm::sim {
namespace {

// Notes the messages that reach a window, in order of arrival. The procedure it hands out captures
// `this`, so the Recorder must stay where it is while a window uses that procedure.
struct Recorder {
    std::vector<Msg> seen;
    WindowProc Proc(std::intptr_t result = 0) {
        return [this, result](Hwnd w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            // Only the four arguments of the procedure are known here, so the remaining fields of
            // the Msg are left at zero.
            seen.push_back({w, m, wp, lp, 0, {}});
            return result;
        };
    }
};

TEST(SimSystem, SendIsSynchronousAndPostWaitsForRetrieval) {
    SimSystem sim;
    Recorder r;
    const Hwnd w = sim.CreateWindow(sim.CreateTask(), {"w", kNoWindow, 0, {}, r.Proc(42)});
    // The answer 42 comes straight from the window procedure, which has already run when
    // SendMessage returns.
    EXPECT_EQ(sim.SendMessage(w, 0x400, 1, 2), 42);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_TRUE(sim.PostMessage(w, 0x401, 3, 4));
    // The posted message is still queued, so the count stays at 1 until RunUntilIdle retrieves it.
    EXPECT_EQ(r.seen.size(), 1u);
    sim.RunUntilIdle();
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[1].message, 0x401u);
    // For a handle that names no window, posting reports false and sending answers 0.
    EXPECT_FALSE(sim.PostMessage(0xBAD, 1, 0, 0));
    EXPECT_EQ(sim.SendMessage(0xBAD, 1, 0, 0), 0);
}

TEST(SimSystem, RetrievalRunsTheHookChainNewestFirstAndTheWindowSeesTheRewrite) {
    SimSystem sim;
    Recorder r;
    const TaskId task = sim.CreateTask();
    const Hwnd w = sim.CreateWindow(task, {"w", kNoWindow, 0, {}, r.Proc()});
    std::vector<std::string> order;
    // This hook rewrites the message in place and ends the chain by not calling CallNextHook. The
    // window therefore gets kWmNull instead of the button message.
    HookHandle older = sim.SetWindowsHook([&](int, std::uintptr_t, Msg* m) {
        order.push_back("older");
        m->message = kWmNull;
        return std::intptr_t{0};
    });
    // Declared ahead of the call because the lambda captures it by reference: the hook needs its
    // own handle to pass the message on, and that handle exists only once SetWindowsHook has
    // returned.
    HookHandle newer = 0;
    newer = sim.SetWindowsHook([&](int code, std::uintptr_t wp, Msg* m) {
        order.push_back("newer");
        EXPECT_EQ(wp, kPmRemove);
        return sim.CallNextHook(newer, code, wp, m);
    });
    sim.PostMessage(w, kWmMButtonDown, 0, 0);
    sim.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"newer", "older"}));
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].message, kWmNull);

    sim.UnhookWindowsHook(older);
    sim.UnhookWindowsHook(newer);
    sim.SendMessage(w, kWmMButtonDown, 0, 0);
    EXPECT_EQ(r.seen.back().message, kWmMButtonDown) << "sent messages are not retrieved";
}

TEST(SimSystem, MenusAnswerAsTheWalkExpects) {
    SimSystem sim;
    const Hmenu sub = sim.CreateMenu();
    sim.AppendMenu(sub, kMfString | kMfChecked, 5, "five");
    const Hmenu bar = sim.CreateMenu();
    sim.AppendMenu(bar, kMfString, 1, "one");
    sim.AppendMenu(bar, kMfSeparator, 0, "");
    sim.AppendMenu(bar, kMfString, 0, "sub", sub);
    EXPECT_EQ(sim.GetMenuItemCount(bar), 3);
    EXPECT_EQ(sim.GetMenuItemID(bar, 0), 1);
    EXPECT_EQ(sim.GetMenuItemID(bar, 1), 0);
    // An entry that opens a submenu answers with a marker instead of an id, while the separator
    // answers 0. A walk over the menu can thus tell the two apart.
    EXPECT_EQ(sim.GetMenuItemID(bar, 2), kMenuIdSubmenu);
    EXPECT_EQ(sim.GetSubMenu(bar, 2), sub);
    EXPECT_EQ(sim.GetMenuState(bar, 5) & kMfChecked, kMfChecked) << "found through the submenu";
    // Id 9 is neither in the bar nor in its submenu, and the answer has all bits set. It must be
    // compared before any flag is tested, since each flag would seem to be set.
    EXPECT_EQ(sim.GetMenuState(bar, 9), 0xFFFFFFFFu);
    // The entry is chosen by position here and read back by its id, 1. The fourth argument names
    // the bits that may change and the last one their new value, so kMfDisabled ends up clear.
    sim.SetMenuState(bar, kMfByPosition, 0, kMfGrayed | kMfDisabled, kMfGrayed);
    EXPECT_EQ(sim.GetMenuState(bar, 1), kMfGrayed);
    // Destroying the bar destroys the submenu attached to it as well, and a count on the dead
    // handle gives -1, not 0.
    sim.DestroyMenu(bar);
    EXPECT_FALSE(sim.IsMenu(sub));
    EXPECT_EQ(sim.GetMenuItemCount(bar), -1);
}

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = sim.CreateWindow(sim.CreateTask(), {"owner", kNoWindow, 0, {}, r.Proc()});
        menu = sim.CreateMenu();
        sim.AppendMenu(menu, kMfString, 10, "ten");
        sim.AppendMenu(menu, kMfString | kMfGrayed, 11, "eleven");
    }
    // Only scripts the press and the release. They are consumed inside TrackPopupMenu, so clicks
    // have to be scripted before tracking starts.
    void Click(Point p) {
        sim.Script({Input::Kind::kPress, Input::Button::kLeft, p});
        sim.Script({Input::Kind::kRelease, Input::Button::kLeft, p});
    }
    // Filters what the owner received down to the ids of chosen entries, leaving out any other
    // message it was sent.
    std::vector<std::uintptr_t> Commands() const {
        std::vector<std::uintptr_t> ids;
        for (const Msg& m : r.seen) {
            if (m.message == kWmCommand) ids.push_back(m.wParam);
        }
        return ids;
    }

    SimSystem sim;
    Recorder r;
    Hwnd owner = kNoWindow;
    Hmenu menu = 0;
    static constexpr Point kAt{300, 200};
};

TEST_F(TrackingTest, ChoiceReachesTheOwnerBeforeTrackingReturns) {
    Click(SimSystem::PopupEntryPoint(kAt, 0));
    sim.TrackPopupMenu(menu, kAt, owner);
    // No RunUntilIdle is needed before this check: the command has already been delivered to the
    // owner, not left in a queue.
    EXPECT_EQ(Commands(), std::vector<std::uintptr_t>{10});
    EXPECT_EQ(r.seen.back().lParam, 0);
    EXPECT_EQ(sim.Popups().at(0).chosenId, 10);
    EXPECT_FALSE(sim.IsTracking());
}

TEST_F(TrackingTest, OutsideFrameGreyedAndEscape) {
    // A click on the frame and on a greyed entry keep it open; one outside closes it.
    Click(kAt);
    Click(SimSystem::PopupEntryPoint(kAt, 1));
    Click({10, 10});
    sim.TrackPopupMenu(menu, kAt, owner);
    EXPECT_TRUE(Commands().empty());
    // Three clicks are six events. The first two clicks use up four, the press outside closes the
    // menu, and the last release stays in the script.
    EXPECT_EQ(sim.ScriptLeft(), 1u) << "closed at the press outside";

    // Uses up that leftover release, so the next tracking finds only the Escape key.
    sim.RunScript();
    sim.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
    sim.TrackPopupMenu(menu, kAt, owner);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(sim.Popups().back().abandoned);

    // The script is empty now. Tracking still returns, and the popup is marked as abandoned, which
    // sets it apart from one closed by Escape.
    sim.TrackPopupMenu(menu, kAt, owner);
    EXPECT_TRUE(sim.Popups().back().abandoned) << "no input left to close it";
}

TEST(SimSystem, MessageBoxesAreRecordedAndAnswered) {
    SimSystem sim;
    // The prepared answer serves one box only; the second box, which has just an OK button,
    // answers kIdOk without any preparation.
    sim.AnswerNextMessageBox(kIdNo);
    EXPECT_EQ(sim.MessageBox(5, "q", "t", kMbYesNoCancel), kIdNo);
    EXPECT_EQ(sim.MessageBox(0, "e", "t", kMbOk), kIdOk);
    ASSERT_EQ(sim.MessageBoxes().size(), 2u);
    EXPECT_EQ(sim.MessageBoxes()[0].owner, 5u);
    EXPECT_EQ(sim.MessageBoxes()[1].text, "e");
}

TEST(SimSystem, DestroyingAWindowDestroysItsChildren) {
    SimSystem sim;
    const TaskId task = sim.CreateTask();
    const Hwnd top = sim.CreateWindow(task, {"top", kNoWindow, 0, {}, nullptr});
    const Hwnd child = sim.CreateWindow(task, {"", top, 0, {}, nullptr});
    EXPECT_EQ(sim.GetParent(child), top);
    sim.DestroyWindow(top);
    EXPECT_FALSE(sim.IsWindow(child));
    // A destroyed window has an empty caption, even though it was created as "top".
    EXPECT_EQ(sim.GetCaption(top), "");
}

}  // namespace
}  // namespace qm::sim
