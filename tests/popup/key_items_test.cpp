// Key items: the popup shows their chords and types them into the application, the user's own
// modifier keys kept out of the chord and given back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "popup/chord_keys.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;
using sim::SimSystem;
using Button = Input::Button;
using Kind = Input::Kind;

constexpr KeyEvent Down(std::uint16_t key) { return {key, false}; }
constexpr KeyEvent Up(std::uint16_t key) { return {key, true}; }

constexpr std::uint16_t kF4 = 0x73;
constexpr std::uint16_t kF5 = 0x74;

TEST(ChordKeys, TheChordAloneReachesTheApplicationAndTheHeldKeysComeBack) {
    struct Case {
        const char* what;
        KeyChord chord;
        std::vector<std::uint16_t> held;
        std::vector<KeyEvent> events;
    } cases[] = {
        {"Ctrl+S",
         {kChordCtrl, 'S'},
         {},
         {Down(kVkLeftControl), Down('S'), Up('S'), Up(kVkLeftControl)}},
        {"Ctrl+Shift+T",
         {kChordCtrl | kChordShift, 'T'},
         {},
         {Down(kVkLeftControl), Down(kVkLeftShift), Down('T'), Up('T'), Up(kVkLeftShift),
          Up(kVkLeftControl)}},
        {"Win+E", {kChordWin, 'E'}, {}, {Down(kVkLeftWin), Down('E'), Up('E'), Up(kVkLeftWin)}},
        {"F5 alone", {0, kF5}, {}, {Down(kF5), Up(kF5)}},
        {"Ctrl+A while Shift stands in for the middle button",
         {kChordCtrl, 'A'},
         {kVkLeftShift},
         {Up(kVkLeftShift), Down(kVkLeftControl), Down('A'), Up('A'), Up(kVkLeftControl),
          Down(kVkLeftShift)}},
        {"Ctrl+A while the right Ctrl stands in: the user's Ctrl is the chord's",
         {kChordCtrl, 'A'},
         {kVkRightControl},
         {Down('A'), Up('A')}},
        {"F5 with Ctrl held",
         {0, kF5},
         {kVkLeftControl},
         {Up(kVkLeftControl), Down(kF5), Up(kF5), Down(kVkLeftControl)}},
        {"Alt+F4 with Shift and the right Ctrl held",
         {kChordAlt, kF4},
         {kVkLeftShift, kVkRightControl},
         {Up(kVkLeftShift), Up(kVkRightControl), Down(kVkLeftMenu), Down(kF4), Up(kF4),
          Up(kVkLeftMenu), Down(kVkLeftShift), Down(kVkRightControl)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChordKeyEvents(c.chord, c.held), c.events) << c.what;
    }
}

class KeyItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRegData& reg = h.Register("Editor", {{FakeTargetApp::kSelectAll, "Select all"}});
        reg.GetItemList(kMiddleButton)
            .AppendItem(std::make_unique<CKeyData>(KeyChord{kChordCtrl | kChordShift, 'T'}, "Tab"));
    }

    void ChooseEntry(int index, Button button = Button::kMiddle, std::uintptr_t keys = 0) {
        const Point entry = SimSystem::PopupEntryPoint(kPress, index);
        h.system.Script({Kind::kPress, button, kPress, editor.Edit(), keys});
        h.system.Script({Kind::kMove, button, entry, editor.Edit()});
        h.system.Script({Kind::kRelease, button, entry, editor.Edit()});
        h.system.RunScript();
    }

    std::vector<std::pair<std::uint32_t, std::uintptr_t>> KeysReached() const {
        std::vector<std::pair<std::uint32_t, std::uintptr_t>> keys;
        for (const Msg& msg : editor.Input()) {
            if (msg.message == kWmKeyDown || msg.message == kWmKeyUp) {
                keys.emplace_back(msg.message, msg.wParam);
            }
        }
        return keys;
    }

    static constexpr Point kPress{150, 160};
    SimHarness h;
    FakeTargetApp editor{h.system, "Editor - MEMO.TXT"};
};

TEST_F(KeyItemsTest, ThePopupShowsTheChordAfterATabAndTypesItIntoTheApplication) {
    ChooseEntry(1);
    ASSERT_EQ(h.system.Popups().size(), 1u);
    const sim::ShownPopup& popup = h.system.Popups()[0];
    ASSERT_EQ(popup.entries.size(), 2u);
    EXPECT_EQ(popup.entries[1].text, "Tab\tCtrl+Shift+T");
    EXPECT_EQ(popup.entries[1].flags & (kMfGrayed | kMfDisabled), 0u);
    EXPECT_EQ(popup.chosenId, 11);

    ASSERT_EQ(h.platform.Sent().size(), 1u);
    EXPECT_EQ(h.platform.Sent()[0].window, editor.TopLevel());
    EXPECT_THAT(KeysReached(),
                ::testing::ElementsAre(std::pair{kWmKeyDown, std::uintptr_t{kVkLeftControl}},
                                       std::pair{kWmKeyDown, std::uintptr_t{kVkLeftShift}},
                                       std::pair{kWmKeyDown, std::uintptr_t{'T'}},
                                       std::pair{kWmKeyUp, std::uintptr_t{'T'}},
                                       std::pair{kWmKeyUp, std::uintptr_t{kVkLeftShift}},
                                       std::pair{kWmKeyUp, std::uintptr_t{kVkLeftControl}}));
    EXPECT_TRUE(editor.Commands().empty()) << "no command posted for a key item";
    EXPECT_FALSE(h.TargetPending());
}

TEST_F(KeyItemsTest, AKeyItemIsOfferedWhenTheApplicationTellsNoMenuStates) {
    h.platform.LeaveNextMenuReadUnanswered();
    ChooseEntry(1);
    ASSERT_EQ(h.system.Popups().size(), 1u);
    const auto& entries = h.system.Popups()[0].entries;
    EXPECT_NE(entries[0].flags & kMfGrayed, 0u) << "the command's state is not known";
    EXPECT_EQ(entries[1].flags & kMfGrayed, 0u) << "the chord needs no state";
    EXPECT_EQ(h.platform.Sent().size(), 1u);
}

TEST_F(KeyItemsTest, AChordTheApplicationCouldNotBeGivenIsToldWithABeep) {
    h.platform.KeepForegroundAway();
    ChooseEntry(1);
    EXPECT_EQ(h.system.Popups().back().chosenId, 11);
    EXPECT_TRUE(h.platform.Sent().empty());
    EXPECT_EQ(h.system.Beeps().size(), 1u);
    EXPECT_TRUE(KeysReached().empty());
}

TEST_F(KeyItemsTest, TheShiftOfTheEmulationIsLetGoForTheChordAndHeldAgainAfterIt) {
    h.platform.HookState().emulationMode = 1;
    h.platform.HoldKeys({kVkLeftShift});
    CRegData& reg = *h.app.Store().GetAt(0);
    reg.GetItemList(kMiddleButton)
        .AppendItem(std::make_unique<CKeyData>(KeyChord{kChordCtrl, 'A'}, "All"));
    ChooseEntry(2, Button::kRight, kMkShift);
    ASSERT_EQ(h.platform.Sent().size(), 1u);
    EXPECT_EQ(h.platform.Sent()[0].events,
              (std::vector<KeyEvent>{Up(kVkLeftShift), Down(kVkLeftControl), Down('A'), Up('A'),
                                     Up(kVkLeftControl), Down(kVkLeftShift)}));
    EXPECT_THAT(h.platform.HeldModifierKeys(), ::testing::ElementsAre(kVkLeftShift));
}

}  // namespace
}  // namespace qm::test
