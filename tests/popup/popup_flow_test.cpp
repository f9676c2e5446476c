// Whole clicks on the simulation: press, popup, choice, command carried out by the target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "popup/popup_menu.h"
#include "res/string_table.h"
#include "tests/support/message_sequence.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;
using sim::SimSystem;
using Button = Input::Button;
using Kind = Input::Kind;

// What the tests compare of a popup entry. Shown cuts the flags down to the four state bits, so
// other bits, such as the radio mark, cannot make a comparison fail.
struct Entry {
    std::uint16_t id;
    std::string text;
    std::uint32_t state;  // separator, checked, greyed, disabled bits
    bool operator==(const Entry&) const = default;
};

// gtest finds this through the argument's namespace, so it has to stay beside Entry. Without it a
// failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{" << e.id << " '" << e.text << "' 0x" << std::hex << e.state << "}";
}

std::vector<Entry> Shown(const std::vector<sim::MenuEntry>& menu) {
    std::vector<Entry> entries;
    for (const sim::MenuEntry& e : menu) {
        entries.push_back(
            {e.id, e.text, e.flags & (kMfSeparator | kMfChecked | kMfGrayed | kMfDisabled)});
    }
    return entries;
}

// The windows the sequences name: the main window, the editor's top-level window and the edit
// control the user clicks in, another application's top-level window and the one clicked in.
enum : int { kMain, kTop, kEdit, kOtherTop, kOther };

// The popup opens where the button went down, so the entry points in PopupFlowTest are worked out
// from this one.
constexpr Point kPress{150, 160};

// A flow, from its parts.
std::vector<ExpectedMessage> Seq(std::initializer_list<std::span<const ExpectedMessage>> parts) {
    // The parts are copied, so the result does not depend on the arrays it came from. As a
    // temporary it lives until the end of the full expression, long enough for the check it is
    // passed to.
    std::vector<ExpectedMessage> all;
    for (std::span<const ExpectedMessage> part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Kept apart from the opening sequence because the same opening also follows a right press with
// Shift.
const ExpectedMessage kMiddlePressSeq[] = {{kEdit, kWmMButtonDown, kPosted}};

// The hook asks about the press, hands it over, and the target brings its menu up to date.
const ExpectedMessage kOpenSeq[] = {
    {kMain, kUmQueryButton, kSent | kWParamWindow, kEdit},
    {kMain, kUmShowPopup, kPosted | kLParam, 0, 0},
    {kTop, kWmInitMenu, kSent},
};

// With the button held: onto an entry, and released there. The popup has the mouse. The first
// rule that acts on the popup flag asks whether the program stands behind it.
const ExpectedMessage kDragSeq[] = {
    {kMain, kWmMouseMove, kPosted},
    {kMain, kUmFlagsHeld, kSent},
    {kMain, kWmMButtonUp, kPosted},
};

// The popup's choice reaches the main window, which posts the item's command to the target.
const ExpectedMessage kChooseTimeDateSeq[] = {
    {kMain, kWmCommand, kSent | kWParam | kLParam, 13, 0},
    {kTop, kWmCommand, kPosted | kWParam | kLParam, FakeTargetApp::kTimeDate, 0},
};
// A popup identifier is 10 plus the item's position in the registered list: "Select all" is at
// position 1, hence 11. The target gets the item's own command instead of that number.
const ExpectedMessage kChooseSelectAllSeq[] = {
    {kMain, kWmCommand, kSent | kWParam | kLParam, 11, 0},
    {kTop, kWmCommand, kPosted | kWParam | kLParam, FakeTargetApp::kSelectAll, 0},
};

// Released in place, the popup stays open; the pointer goes onto an entry.
const ExpectedMessage kReleaseInPlaceAndMoveSeq[] = {
    {kMain, kWmMButtonUp, kPosted},
    {kMain, kUmFlagsHeld, kSent},
    {kMain, kWmMouseMove, kPosted},
};
// A second click there: the hook repeats a middle or right press as a left one.
const ExpectedMessage kLeftClickSeq[] = {
    {kMain, kWmLButtonDown, kPosted},
    {kMain, kWmLButtonUp, kPosted},
};
// Only the press is repeated as a left one. The release stays a middle release, and no left
// release follows.
const ExpectedMessage kMiddleClickSeq[] = {
    {kMain, kWmMButtonDown, kPosted},
    {kMain, kWmLButtonDown, kPosted},
    {kMain, kWmMButtonUp, kPosted},
};
const ExpectedMessage kRightClickSeq[] = {
    {kMain, kWmRButtonDown, kPosted},
    {kMain, kWmLButtonDown, kPosted},
    {kMain, kWmRButtonUp, kPosted},
};

// Escape goes to the editor, which never sees it: the hook turns it into a click outside.
const ExpectedMessage kEscapeSeq[] = {
    {kEdit, kWmKeyDown, kPosted | kWParam, kVkEscape},
    {kMain, kWmLButtonDown, kPosted | kLParam, 0, 0xFFFFFFFF},
};

class PopupFlowTest : public ::testing::Test {
protected:
    // The order of the items fixes their popup identifiers. The entry with id 0 becomes a
    // separator but still takes up a position, which makes "Time/Date" 13 and "Word wrap" 14.
    void SetUp() override {
        h.Register("Editor", {{FakeTargetApp::kCut, "Cut"},
                              {FakeTargetApp::kSelectAll, "Select all"},
                              {0, ""},
                              {FakeTargetApp::kTimeDate, "Time/Date"},
                              {FakeTargetApp::kWordWrap, "Word wrap"}});
        // Word wrap on, nothing selected: Cut greyed and Word wrap checked in its own menu.
        h.system.PostMessage(editor.TopLevel(), kWmCommand, FakeTargetApp::kWordWrap, 0);
        // The word wrap command has to be carried out before a test begins. It remains the first
        // entry in editor.Commands(), so tests that look at the whole list have to count it.
        h.system.RunUntilIdle();
        // Drops the messages of the setup, so that a test's first sequence starts with its own
        // press.
        h.system.ClearMessageLog();
    }

    // The messages sent and posted to the main window, the editor's windows and the `other`
    // ones since the last check.
    ::testing::AssertionResult Sequence(std::span<const ExpectedMessage> expected,
                                        Hwnd otherTop = kNoWindow, Hwnd other = kNoWindow) {
        WindowRoles roles{{kMain, h.main}, {kTop, editor.TopLevel()}, {kEdit, editor.Edit()}};
        // A role is entered only for a window that was given. The test with the throwing window
        // passes one of the two and leaves the other out.
        if (otherTop != kNoWindow) roles[kOtherTop] = otherTop;
        if (other != kNoWindow) roles[kOther] = other;
        return CheckSequence(h.system, expected, roles);
    }

    // Only queues the input; nothing happens before RunScript. The edit control is named as the
    // target even for input meant for the popup: while the popup is open, the mouse messages go to
    // the main window instead. `keys` holds the modifier keys of a mouse press, or the key code of
    // a key press.
    void User(Kind kind, Button button, Point at, std::uintptr_t keys = 0) {
        h.system.Script({kind, button, at, editor.Edit(), keys});
    }
    // Holds only for a popup opened at kPress. The index counts separators too, like the positions
    // behind the identifiers.
    static Point EntryAt(int index) { return SimSystem::PopupEntryPoint(kPress, index); }
    // Press the middle button at kPress, drag onto entry `index` and release there.
    void DragTo(int index) {
        User(Kind::kPress, Button::kMiddle, kPress);
        User(Kind::kMove, Button::kMiddle, EntryAt(index));
        User(Kind::kRelease, Button::kMiddle, EntryAt(index));
    }

    bool IdleAfterwards() {
        SharedHookState& s = h.platform.HookState();
        return !h.TargetPending() && s.popupActive == 0 && s.popupJustOpened == 0 &&
               h.system.ScriptLeft() == 0 && !h.system.Popups().back().abandoned;
    }

    // Declared before the editor, which is built on its system and so has to be destroyed first.
    SimHarness h;
    FakeTargetApp editor{h.system, "Editor - MEMO.TXT"};
};

// The states come from the editor's menu after the setup: Cut is greyed because nothing is
// selected, and Word wrap is checked because it was switched on. No entry has identifier 12, as
// the separator at position 2 shows 0.
const std::vector<Entry> kEditorPopup = {
    {10, "Cut", kMfGrayed}, {11, "Select all", 0},         {0, "", kMfSeparator},
    {13, "Time/Date", 0},   {14, "Word wrap", kMfChecked},
};

TEST_F(PopupFlowTest, PressDragReleaseChoosesTheItemUnderTheRelease) {
    DragTo(3);
    h.system.RunScript();

    // Stops the test here if there is no popup, because the next line takes the first one by
    // index.
    ASSERT_EQ(h.system.Popups().size(), 1u);
    const sim::ShownPopup& popup = h.system.Popups()[0];
    EXPECT_EQ(popup.at, kPress);
    EXPECT_EQ(popup.owner, h.main);
    EXPECT_EQ(Shown(popup.entries), kEditorPopup);
    EXPECT_EQ(popup.chosenId, 13);
    // The word wrap command is the one from SetUp; the drag adds just one more.
    EXPECT_THAT(editor.Commands(),
                ::testing::ElementsAre(FakeTargetApp::kWordWrap, FakeTargetApp::kTimeDate));
    // Shows that the command was carried out and not merely received: Time/Date puts text into the
    // editor.
    EXPECT_FALSE(editor.Text().empty());
    EXPECT_TRUE(editor.Input().empty()) << "the press, move and release all went to the popup";
    EXPECT_EQ(editor.InitMenuCount(), 1);
    EXPECT_TRUE(IdleAfterwards());
    EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kDragSeq, kChooseTimeDateSeq})));
}

// An application that is not DPI-aware, on a scaled display, gets its points scaled down; the
// program is DPI-aware and opens the popup at the pointer all the same, on a monitor left of
// the primary one too, and a drag onto an entry chooses it.
TEST(PopupAtThePointer, WhereverTheClickedApplicationIsScaled) {
    // At 144 dpi an unaware application sees points divided by 1.5, at 120 dpi by 1.25. The press
    // at 301 becomes 240.8 there, and a whole 240 scaled back gives 300. A popup placed from the
    // application's point could thus miss by a pixel, while the test demands the exact point of
    // the press.
    struct Case {
        const char* what;
        int displayDpi;
        bool unaware;
        Point press;
    };
    const Case cases[] = {
        {"unaware at 144 dpi", 144, true, {150, 160}},
        {"unaware at 120 dpi", 120, true, {301, 97}},
        {"unaware at 144 dpi, monitor on the left", 144, true, {-700, 160}},
        {"aware at 144 dpi, monitor on the left", 144, false, {-700, 160}},
        {"unscaled", 96, true, {150, 160}},
    };
    // Each case gets its own harness, so the display setting, the popup list and the editor's
    // commands start afresh. This is why exactly one popup and one command are expected, with no
    // word wrap command before it.
    for (const Case& c : cases) {
        SimHarness h;
        FakeTargetApp editor{h.system, "Editor - MEMO.TXT"};
        h.Register("Editor", {{FakeTargetApp::kSelectAll, "Select all"},
                              {FakeTargetApp::kTimeDate, "Time/Date"}});
        h.system.SetDisplayDpi(c.displayDpi);
        if (c.unaware) h.system.SetDpiUnaware(editor.Task());
        // With only two items and no separator, entry 1 is "Time/Date" and its identifier is 11.
        const Point entry = SimSystem::PopupEntryPoint(c.press, 1);
        h.system.Script({Kind::kPress, Button::kMiddle, c.press, editor.Edit()});
        h.system.Script({Kind::kMove, Button::kMiddle, entry, editor.Edit()});
        h.system.Script({Kind::kRelease, Button::kMiddle, entry, editor.Edit()});
        h.system.RunScript();

        ASSERT_EQ(h.system.Popups().size(), 1u) << c.what;
        EXPECT_EQ(h.system.Popups()[0].at, c.press) << c.what;
        EXPECT_EQ(h.system.Popups()[0].chosenId, 11) << c.what;
        EXPECT_THAT(editor.Commands(), ::testing::ElementsAre(FakeTargetApp::kTimeDate)) << c.what;
    }
}

TEST_F(PopupFlowTest, ClickInPlaceKeepsThePopupOpenForASecondClickWithAnyButton) {
    // A left click needs no repeating, so its sequence has one message fewer than the other two.
    const std::map<Button, std::span<const ExpectedMessage>> secondClick = {
        {Button::kLeft, kLeftClickSeq},
        {Button::kMiddle, kMiddleClickSeq},
        {Button::kRight, kRightClickSeq},
    };
    for (Button second : {Button::kLeft, Button::kMiddle, Button::kRight}) {
        // Press and release at the same point: a release that chooses nothing leaves the popup
        // open for the next click.
        User(Kind::kPress, Button::kMiddle, kPress);
        User(Kind::kRelease, Button::kMiddle, kPress);
        User(Kind::kMove, Button::kLeft, EntryAt(1));
        User(Kind::kPress, second, EntryAt(1));
        User(Kind::kRelease, second, EntryAt(1));
        // Counted before each round, because the editor's list grows from one round to the next.
        const std::size_t commands = editor.Commands().size();
        h.system.RunScript();

        EXPECT_EQ(h.system.Popups().back().chosenId, 11) << static_cast<int>(second);
        // Has to hold before the last command is read, and shows that the round carried out one
        // command, not one for the press and another for its repeated copy.
        ASSERT_EQ(editor.Commands().size(), commands + 1);
        EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kSelectAll);
        EXPECT_TRUE(IdleAfterwards());
        EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kReleaseInPlaceAndMoveSeq,
                                  secondClick.at(second), kChooseSelectAllSeq})))
            << static_cast<int>(second);
    }
    EXPECT_TRUE(editor.Input().empty());
}

TEST_F(PopupFlowTest, RightButtonWithShiftStandsInForTheMiddleButton) {
    h.platform.HookState().emulationMode = 1;
    User(Kind::kPress, Button::kRight, kPress, kMkShift);
    User(Kind::kMove, Button::kRight, EntryAt(1));
    User(Kind::kRelease, Button::kRight, EntryAt(1));
    h.system.RunScript();
    EXPECT_EQ(h.system.Popups().back().chosenId, 11);
    EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kSelectAll);
    static const ExpectedMessage kShiftRightPressSeq[] = {{kEdit, kWmRButtonDown, kPosted}};
    static const ExpectedMessage kRightDragSeq[] = {
        {kMain, kWmMouseMove, kPosted},
        {kMain, kUmFlagsHeld, kSent},
        {kMain, kWmRButtonUp, kPosted},
    };
    EXPECT_TRUE(Sequence(Seq({kShiftRightPressSeq, kOpenSeq, kRightDragSeq, kChooseSelectAllSeq})));
}

TEST_F(PopupFlowTest, EscapeAndAClickOutsideCloseWithoutACommand) {
    static const ExpectedMessage kLeftOutsideSeq[] = {{kMain, kWmLButtonDown, kPosted}};
    static const ExpectedMessage kRightOutsideSeq[] = {
        {kMain, kWmRButtonDown, kPosted},
        {kMain, kWmLButtonDown, kPosted},
    };
    static const ExpectedMessage kReleaseInPlaceSeq[] = {{kMain, kWmMButtonUp, kPosted},
                                                         {kMain, kUmFlagsHeld, kSent}};
    struct Case {
        const char* what;
        Input closing;
        std::span<const ExpectedMessage> closingSeq;
    } cases[] = {
        {"escape", {Kind::kKeyDown, Button::kLeft, kPress, editor.Edit(), kVkEscape}, kEscapeSeq},
        {"click outside",
         {Kind::kPress, Button::kLeft, {100, 100}, editor.Edit()},
         kLeftOutsideSeq},
        {"right click outside",
         {Kind::kPress, Button::kRight, {100, 100}, editor.Edit()},
         kRightOutsideSeq},
    };
    for (const Case& c : cases) {
        User(Kind::kPress, Button::kMiddle, kPress);
        User(Kind::kRelease, Button::kMiddle, kPress);
        h.system.Script(c.closing);
        const std::size_t commands = editor.Commands().size();
        h.system.RunScript();

        EXPECT_EQ(h.system.Popups().back().chosenId, 0) << c.what;
        EXPECT_EQ(editor.Commands().size(), commands) << c.what;
        EXPECT_TRUE(IdleAfterwards()) << c.what;
        EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kReleaseInPlaceSeq, c.closingSeq})))
            << c.what;
    }
    EXPECT_TRUE(editor.Input().empty()) << "not even the Escape key reached the editor";

    // And the next click works.
    DragTo(1);
    h.system.RunScript();
    EXPECT_EQ(h.system.Popups().size(), 4u);
    EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kSelectAll);
    EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kDragSeq, kChooseSelectAllSeq})));
}

TEST_F(PopupFlowTest, ReleaseOnAGreyedEntryOrASeparatorChoosesNothing) {
    // Entry 0 is the greyed Cut and entry 2 the separator. Neither release closes the popup, so
    // the left click can follow the drag, and in the end Escape has to close it.
    User(Kind::kPress, Button::kMiddle, kPress);
    User(Kind::kMove, Button::kMiddle, EntryAt(0));
    User(Kind::kRelease, Button::kMiddle, EntryAt(0));
    User(Kind::kPress, Button::kLeft, EntryAt(2));
    User(Kind::kRelease, Button::kLeft, EntryAt(2));
    User(Kind::kKeyDown, Button::kLeft, kPress, kVkEscape);
    h.system.RunScript();
    EXPECT_EQ(h.system.Popups().back().chosenId, 0);
    // The one command is the word wrap from SetUp.
    EXPECT_EQ(editor.Commands().size(), 1u);
    EXPECT_TRUE(IdleAfterwards());
    // The left click and the turned Escape both appear as messages to the main window, which shows
    // that the popup was still open for each of them.
    EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kDragSeq, kLeftClickSeq, kEscapeSeq})));
}

// An application that does not tell its states in time may have disabled any of the
// commands: the popup offers none of them, and a release on one carries out nothing.
TEST_F(PopupFlowTest, AnApplicationThatDoesNotTellItsStatesGetsEveryEntryGreyed) {
    h.platform.LeaveNextMenuReadUnanswered();
    // A copy taken before the drag, so that the comparison at the end covers the whole list and
    // not just its length.
    const std::vector<std::uint16_t> before = editor.Commands();
    DragTo(1);
    // The release on the greyed "Select all" chooses nothing and leaves the popup open; without
    // Escape nothing in the script would close it.
    User(Kind::kKeyDown, Button::kLeft, kPress, kVkEscape);
    h.system.RunScript();
    ASSERT_EQ(h.system.Popups().size(), 1u);
    // Word wrap has lost its check mark as well: with no answer none of the menu's states are
    // known, and greyed is all that is shown. The separator is left as it is.
    EXPECT_EQ(Shown(h.system.Popups()[0].entries),
              (std::vector<Entry>{{10, "Cut", kMfGrayed},
                                  {11, "Select all", kMfGrayed},
                                  {0, "", kMfSeparator},
                                  {13, "Time/Date", kMfGrayed},
                                  {14, "Word wrap", kMfGrayed}}));
    EXPECT_EQ(h.system.Popups()[0].chosenId, 0);
    EXPECT_EQ(editor.Commands(), before);
    EXPECT_TRUE(IdleAfterwards());
}

// The hook asks about the press and is told no, so the press goes on to its window. The release
// brings no second question.
TEST_F(PopupFlowTest, UnregisteredApplicationGetsTheClickUnchanged) {
    FakeTargetApp calc(h.system, "Calculator");
    h.system.Script({Kind::kPress, Button::kMiddle, kPress, calc.Edit()});
    h.system.Script({Kind::kRelease, Button::kMiddle, kPress, calc.Edit()});
    h.system.RunScript();
    EXPECT_TRUE(h.system.Popups().empty());
    ASSERT_EQ(calc.Input().size(), 2u);
    EXPECT_EQ(calc.Input()[0].message, kWmMButtonDown);
    EXPECT_EQ(calc.Input()[1].message, kWmMButtonUp);
    // No message asking for a popup is left waiting for the program.
    EXPECT_EQ(h.system.QueueLength(h.task), 0u);
    static const ExpectedMessage kAnsweredNoSeq[] = {
        {kOther, kWmMButtonDown, kPosted},
        {kMain, kUmQueryButton, kSent | kWParamWindow, kOther},
        {kOther, kWmMButtonUp, kPosted},
    };
    EXPECT_TRUE(Sequence(kAnsweredNoSeq, calc.TopLevel(), calc.Edit()));
}

TEST_F(PopupFlowTest, TargetThatVanishesBeforeThePopupHarmsNothing) {
    auto doomed = std::make_unique<FakeTargetApp>(h.system, "Editor");
    const Hwnd doomedTop = doomed->TopLevel();
    const Hwnd doomedEdit = doomed->Edit();
    h.system.Deliver({Kind::kPress, Button::kMiddle, kPress, doomed->Edit()});
    h.system.PumpTask(doomed->Task());  // the hook asks and posts the popup message
    ASSERT_TRUE(h.TargetPending());
    doomed.reset();
    User(Kind::kMove, Button::kMiddle, EntryAt(1));
    User(Kind::kRelease, Button::kMiddle, EntryAt(1));
    h.system.RunScript();
    ASSERT_EQ(h.system.Popups().size(), 1u);
    EXPECT_EQ(Shown(h.system.Popups()[0].entries)[0], (Entry{10, "Cut", 0})) << "nothing to mirror";
    EXPECT_TRUE(IdleAfterwards());
    // Told to bring a menu up to date and sent the command all the same, into the void.
    static const ExpectedMessage kVanishedSeq[] = {
        {kOther, kWmMButtonDown, kPosted},
        {kMain, kUmQueryButton, kSent | kWParamWindow, kOther},
        {kMain, kUmShowPopup, kPosted | kLParam, 0, 0},
        {kOtherTop, kWmInitMenu, kSent},
        {kMain, kWmMouseMove, kPosted},
        {kMain, kUmFlagsHeld, kSent},
        {kMain, kWmMButtonUp, kPosted},
        {kMain, kWmCommand, kSent | kWParam | kLParam, 11, 0},
        {kOtherTop, kWmCommand, kPosted | kWParam | kLParam, FakeTargetApp::kSelectAll, 0},
    };
    EXPECT_TRUE(Sequence(kVanishedSeq, doomedTop, doomedEdit));

    DragTo(1);
    h.system.RunScript();
    EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kSelectAll);
}

TEST_F(PopupFlowTest, PopupThatCannotBeCreatedLeavesNothingPending) {
    // Affects one creation only; the drag at the end of the test gets its popup.
    h.platform.FailNextPopupCreation();
    User(Kind::kPress, Button::kMiddle, kPress);
    User(Kind::kRelease, Button::kMiddle, kPress);
    h.system.RunScript();
    EXPECT_TRUE(h.system.Popups().empty());
    // The target was noted when the hook asked, before the popup was created, so the failure has
    // to clear it again.
    EXPECT_FALSE(h.TargetPending());
    // No popup: the release goes to the editor.
    static const ExpectedMessage kNoPopupSeq[] = {
        {kEdit, kWmMButtonDown, kPosted},
        {kMain, kUmQueryButton, kSent | kWParamWindow, kEdit},
        {kMain, kUmShowPopup, kPosted},
        {kEdit, kWmMButtonUp, kPosted},
    };
    EXPECT_TRUE(Sequence(kNoPopupSeq));

    DragTo(3);
    h.system.RunScript();
    EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kTimeDate);
    EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kDragSeq, kChooseTimeDateSeq})));
}

// A quick click's release comes before the popup is tracked (here it never is): had the
// application that press went to seen it, it would open its own context menu.
TEST_F(PopupFlowTest, ReleaseOfARightPressThatAskedForThePopupNeverReachesTheApplication) {
    h.platform.HookState().emulationMode = 1;
    h.platform.FailNextPopupCreation();
    User(Kind::kPress, Button::kRight, kPress, kMkShift);
    User(Kind::kRelease, Button::kRight, kPress);
    h.system.RunScript();
    EXPECT_TRUE(h.system.Popups().empty());
    EXPECT_TRUE(editor.Input().empty());

    // The next plain right click is the application's again, release and all.
    User(Kind::kPress, Button::kRight, kPress);
    User(Kind::kRelease, Button::kRight, kPress);
    h.system.RunScript();
    ASSERT_EQ(editor.Input().size(), 2u);
    EXPECT_EQ(editor.Input()[1].message, kWmRButtonUp);
}

TEST_F(PopupFlowTest, FailureWhileThePopupIsOpenLeavesNoFlagNorTargetBehind) {
    // Another application's window whose procedure throws when the popup's loop runs it.
    const Hwnd thrower = h.system.CreateWindow(
        h.system.CreateTask(),
        {"Thrower", kNoWindow, 0, {}, [](Hwnd, std::uint32_t m, std::uintptr_t, std::intptr_t) {
             if (m == kWmKeyDown) throw std::runtime_error("thrower");
             return std::intptr_t{0};
         }});
    User(Kind::kPress, Button::kMiddle, kPress);
    User(Kind::kRelease, Button::kMiddle, kPress);
    h.system.Script({Kind::kKeyDown, Button::kLeft, kPress, thrower, 'A'});
    EXPECT_THROW(h.system.RunScript(), std::runtime_error) << "passed on, not swallowed";
    static const ExpectedMessage kThrownSeq[] = {
        {kMain, kWmMButtonUp, kPosted},
        {kMain, kUmFlagsHeld, kSent},
        {kOther, kWmKeyDown, kPosted},
    };
    EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kThrownSeq}), kNoWindow, thrower));

    ASSERT_EQ(h.system.Popups().size(), 1u);
    SharedHookState& s = h.platform.HookState();
    EXPECT_EQ(s.popupActive, 0) << "every application would hand its mouse to no popup";
    EXPECT_EQ(s.popupJustOpened, 0);
    EXPECT_FALSE(h.TargetPending());
    DragTo(1);
    h.system.RunScript();
    EXPECT_EQ(h.system.Popups().size(), 2u);
    EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kSelectAll);
    EXPECT_TRUE(Sequence(Seq({kMiddlePressSeq, kOpenSeq, kDragSeq, kChooseSelectAllSeq})));
}

TEST_F(PopupFlowTest, HookIsGoneOnceRemoved) {
    h.platform.RemoveMessageHook();
    User(Kind::kPress, Button::kMiddle, kPress);
    h.system.RunScript();
    EXPECT_TRUE(h.system.Popups().empty());
    // The press reaches the editor like any other message, as there is no hook left to ask about
    // it.
    EXPECT_TRUE(editor.ReceivedMessage(kWmMButtonDown));
    EXPECT_EQ(h.system.HookCount(), 0u);
    EXPECT_TRUE(Sequence(kMiddlePressSeq)) << "no query";
}

class MenuMirrorTest : public ::testing::Test {
protected:
    // A target with commands 101 (greyed), 102 (disabled), 103 (checked, disabled and greyed),
    // and 104 twice: checked in the first submenu, plain in the second, nested one deeper.
    void SetUp() override {
        // The target has no window procedure of its own; the tests here read its menu or, where
        // needed, give it one.
        target =
            h.system.CreateWindow(h.system.CreateTask(), {"Target", kNoWindow, 0, {}, nullptr});
        const Hmenu first = h.system.CreateMenu();
        h.system.AppendMenu(first, kMfString | kMfGrayed, 101, "a");
        h.system.AppendMenu(first, kMfSeparator, 0, "");
        h.system.AppendMenu(first, kMfString | kMfDisabled, 102, "b");
        h.system.AppendMenu(first, kMfString | kMfChecked | kMfGrayed | kMfDisabled, 103, "c");
        h.system.AppendMenu(first, kMfString | kMfChecked, 104, "d");
        const Hmenu inner = h.system.CreateMenu();
        h.system.AppendMenu(inner, kMfString, 104, "d again");
        const Hmenu second = h.system.CreateMenu();
        h.system.AppendMenu(second, kMfString, 0, "inner", inner);
        const Hmenu bar = h.system.CreateMenu();
        h.system.AppendMenu(bar, kMfString, 0, "1", first);
        h.system.AppendMenu(bar, kMfString, 0, "2", second);
        h.system.SetMenu(target, bar);
    }

    SimHarness h;
    Hwnd target = kNoWindow;
};

TEST_F(MenuMirrorTest, StatesOfTheTargetsMenuAreMirrored) {
    // Command 999 is in no menu of the target, and the item with id 0 is a separator.
    CRegData& reg =
        h.Register("Target", {{101, "a"}, {102, "b"}, {103, "c"}, {104, "d"}, {0, ""}, {999, "x"}});
    const Hmenu popup = h.platform.CreatePopupMenu();
    BuildPopupMenu(h.platform, h.platform, reg, 11, target, popup, 10);
    // 104 shows the state met last in menu order, plain, not the check mark from the first
    // submenu. Greyed takes precedence over disabled: 103 has both and shows only greyed, while
    // 102 keeps its disabled bit. 999 is unknown to the menu and is offered plain. It gets 15
    // because the separator takes up position 4.
    EXPECT_EQ(Shown(h.system.Entries(popup)), (std::vector<Entry>{{10, "a", kMfGrayed},
                                                                  {11, "b", kMfDisabled},
                                                                  {12, "c", kMfChecked | kMfGrayed},
                                                                  {13, "d", 0},
                                                                  {0, "", kMfSeparator},
                                                                  {15, "x", 0}}));
}

TEST_F(MenuMirrorTest, ChoiceIsPostedToAWindowWithoutMenuBar) {
    // Without a menu bar there are no states to mirror, so the entry is expected plain and can be
    // chosen.
    h.system.SetMenu(target, 0);
    h.Register("Target", {{101, "a"}});
    std::vector<std::uint16_t> received;
    h.system.SetWindowProc(target, [&](Hwnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
        // Only a command with a zero last parameter counts, the form that a menu choice has.
        if (m == kWmCommand && l == 0) received.push_back(static_cast<std::uint16_t>(w));
        return std::intptr_t{0};
    });
    constexpr Point at{10, 10};
    h.system.Script({Kind::kPress, Button::kMiddle, at, target});
    h.system.Script({Kind::kMove, Button::kMiddle, SimSystem::PopupEntryPoint(at, 0), target});
    h.system.Script({Kind::kRelease, Button::kMiddle, SimSystem::PopupEntryPoint(at, 0), target});
    h.system.RunScript();
    EXPECT_EQ(Shown(h.system.Popups().at(0).entries), (std::vector<Entry>{{10, "a", 0}}));
    EXPECT_EQ(received, std::vector<std::uint16_t>{101});
}

TEST_F(MenuMirrorTest, HugeOrSelfContainingMenusAreWalkedInBoundedTime) {
    // The menu holds itself as a submenu, so a walk that followed every submenu without a limit
    // would never end.
    const Hmenu loop = h.system.CreateMenu();
    h.system.AppendMenu(loop, kMfString, 7, "seven");
    h.system.AppendMenu(loop, kMfString, 0, "again", loop);
    for (int i = 0; i < 5000; ++i)
        h.system.AppendMenu(loop, kMfString, static_cast<std::uint16_t>(1000 + i), "n");
    h.system.SetMenu(target, loop);
    MenuStateTable table;
    h.platform.CollectMenuStates(target, table);
    // The 5,000 commands from 1000 to 5999 and command 7. The table is keyed by command, so
    // meeting one again adds nothing, and the entry that opens the submenu is not counted.
    EXPECT_EQ(table.size(), 5001u);
    EXPECT_EQ(table.count(7), 1u);
}

// Calls the command handler directly, with no popup. The refusals come first and must leave the
// pending target in place, otherwise the valid command after them would have nowhere to go.
TEST(PopupCommand, OnlyMenuCommandsOfAPendingTargetAreDispatched) {
    SimHarness h;
    h.Register("Editor", {{101, "a"}, {102, "b"}});
    const Hwnd target =
        h.system.CreateWindow(h.system.CreateTask(), {"Editor", kNoWindow, 0, {}, nullptr});
    EXPECT_FALSE(h.dlg.OnCommand(11, 0)) << "no target pending";
    // The question that the hook would ask about a press; the answer 1 makes the window the
    // pending target.
    ASSERT_EQ(h.Query(target, 11), 1);
    EXPECT_FALSE(h.dlg.OnCommand(11, 0x1234)) << "a button's command";
    // Two items are registered, so the valid identifiers are 10 and 11. 12 and 9 test just past
    // either end.
    EXPECT_FALSE(h.dlg.OnCommand(12, 0)) << "beyond the list";
    EXPECT_FALSE(h.dlg.OnCommand(9, 0)) << "below the first identifier";
    EXPECT_TRUE(CheckSequence(h.system, {}, {{kTop, target}})) << "nothing posted";
    EXPECT_TRUE(h.dlg.OnCommand(11, 0));
    // Identifier 11 is position 1, the item with command 102.
    static const ExpectedMessage kSecondItemSeq[] = {
        {kTop, kWmCommand, kPosted | kWParam | kLParam, 102, 0},
    };
    EXPECT_TRUE(CheckSequence(h.system, kSecondItemSeq, {{kTop, target}}));
    // The command was posted, not sent: it still waits in the target's queue, since nothing has
    // run that task.
    EXPECT_EQ(h.system.QueueLength(h.system.TaskOf(target)), 1u);
}

// The applications of the other width lost while the program runs: told once, however often
// the platform says so, and the popup goes on opening where the hook still runs.
TEST_F(PopupFlowTest, OtherWidthLostIsToldOnceAndThePopupStillWorks) {
    // Reported twice, with the program running until idle after each report, so the second cannot
    // simply merge with a first that is still waiting.
    h.platform.FailOtherWidth();
    h.system.RunUntilIdle();
    h.platform.FailOtherWidth();
    h.system.RunUntilIdle();
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsNarrowHookDown));
    EXPECT_EQ(h.system.MessageBoxes()[0].owner, h.main);
    // The box has not left the program stuck: a full drag still opens the popup, and its choice
    // reaches the editor.
    DragTo(3);
    h.system.RunScript();
    EXPECT_THAT(editor.Commands(),
                ::testing::ElementsAre(FakeTargetApp::kWordWrap, FakeTargetApp::kTimeDate));
    EXPECT_TRUE(IdleAfterwards());
}

}  // namespace
}  // namespace qm::test
