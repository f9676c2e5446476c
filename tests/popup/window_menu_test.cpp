// The window's own (system) menu: its commands' states mirrored in the popup, carried out with
// WM_SYSCOMMAND, and caught in capture mode like menu commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hook/menu_states.h"
#include "popup/popup_menu.h"
#include "tests/support/registration_harness.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;
using sim::SimSystem;

TEST(WindowMenu, TheMessageForACommandIsChosenByWhereItIsFound) {
    const MenuStateTable states = {
        {FakeTargetApp::kCut, kMfGrayed},
        {kScClose, kStateInWindowMenu},
        {FakeTargetApp::kAlwaysOnTop, kStateInWindowMenu | kMfChecked},
    };
    EXPECT_EQ(MessageForCommand(states, FakeTargetApp::kCut), kWmCommand) << "the menu bar";
    EXPECT_EQ(MessageForCommand(states, kScClose), kWmSysCommand) << "the window's menu";
    EXPECT_EQ(MessageForCommand(states, FakeTargetApp::kAlwaysOnTop), kWmSysCommand);
    EXPECT_EQ(MessageForCommand(states, 0x999), kWmCommand) << "neither: as always";
    EXPECT_EQ(MessageForCommand({}, kScClose), kWmCommand) << "no states known";
}

TEST(WindowMenu, TheSystemsCommandsAreOfferedByTheWindowsStyle) {
    constexpr std::uint16_t kGreyed = kMfGrayed | kMfDisabled;
    constexpr std::uint32_t kNormal = kWsOverlappedWindow;
    struct Case {
        const char* what;
        std::uint16_t id;
        std::uint16_t held;
        std::uint32_t style;
        std::uint16_t state;
    } cases[] = {
        {"restore of a normal window", kScRestore, 0, kNormal, kGreyed},
        {"restore of a maximised one", kScRestore, kGreyed, kNormal | kWsMaximize, 0},
        {"restore of a minimised one", kScRestore, kGreyed, kNormal | kWsMinimize, 0},
        {"maximise of a maximised one", kScMaximize, 0, kNormal | kWsMaximize, kGreyed},
        {"maximise without the box", kScMaximize, 0, kNormal & ~kWsMaximizeBox, kGreyed},
        {"minimise of a normal one", kScMinimize, kGreyed, kNormal, 0},
        {"move of a maximised one", kScMove, 0, kNormal | kWsMaximize, kGreyed},
        {"size without a sizing frame", kScSize, 0, kNormal & ~kWsThickFrame, kGreyed},
        {"close as the menu holds it", kScClose, kMfGrayed, kNormal, kMfGrayed},
        {"an application's own, checked", FakeTargetApp::kAlwaysOnTop, kMfChecked, kNormal,
         kMfChecked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowMenuState(c.id, c.held, c.style), c.state) << c.what;
    }
}

TEST(WindowMenu, TheMenuBarsCommandWinsOverTheWindowMenusOfTheSameIdentifier) {
    SimHarness h;
    FakeTargetApp editor{h.system, "Editor"};
    h.system.AppendMenu(editor.WindowMenu(), kMfString, FakeTargetApp::kCut, "Cut too");
    MenuStateTable table;
    ASSERT_TRUE(h.platform.CollectMenuStates(editor.TopLevel(), table));
    EXPECT_EQ(table.at(FakeTargetApp::kCut) & kStateInWindowMenu, 0);
    EXPECT_NE(table.at(kScClose) & kStateInWindowMenu, 0);
}

class WindowMenuPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Register("Editor", {{kScMaximize, "Maximize"},
                              {kScRestore, "Restore"},
                              {FakeTargetApp::kAlwaysOnTop, "Always on top"},
                              {FakeTargetApp::kSelectAll, "Select all"}});
    }
    const sim::ShownPopup& Choose(int index) {
        const Point entry = SimSystem::PopupEntryPoint(kPress, index);
        h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, kPress, editor.Edit()});
        h.system.Script({Input::Kind::kMove, Input::Button::kMiddle, entry, editor.Edit()});
        h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, entry, editor.Edit()});
        h.system.RunScript();
        return h.system.Popups().back();
    }
    std::uint32_t Flags(const sim::ShownPopup& popup, int index) {
        return popup.entries[static_cast<std::size_t>(index)].flags &
               (kMfChecked | kMfGrayed | kMfDisabled);
    }

    static constexpr Point kPress{150, 160};
    SimHarness h;
    FakeTargetApp editor{h.system, "Editor - MEMO.TXT"};
};

TEST_F(WindowMenuPopupTest, ItsCommandsAreCarriedOutWithSysCommandAndTheirStatesMirrored) {
    const sim::ShownPopup& first = Choose(0);
    EXPECT_EQ(Flags(first, 0), 0u) << "maximise offered";
    EXPECT_NE(Flags(first, 1) & kMfGrayed, 0u) << "restore greyed: the window is not maximised";
    EXPECT_EQ(Flags(first, 2), 0u);
    EXPECT_THAT(editor.WindowCommands(), ::testing::ElementsAre(kScMaximize));
    EXPECT_TRUE(editor.Commands().empty()) << "no WM_COMMAND";

    const sim::ShownPopup& second = Choose(2);
    EXPECT_NE(Flags(second, 0) & kMfGrayed, 0u) << "maximised now";
    EXPECT_EQ(Flags(second, 1), 0u) << "restore offered";
    EXPECT_THAT(editor.WindowCommands(),
                ::testing::ElementsAre(kScMaximize, FakeTargetApp::kAlwaysOnTop));

    const sim::ShownPopup& third = Choose(3);
    EXPECT_EQ(Flags(third, 2), kMfChecked) << "always on top, as its menu checks it";
    EXPECT_THAT(editor.Commands(), ::testing::ElementsAre(FakeTargetApp::kSelectAll))
        << "a menu bar command is still WM_COMMAND";
}

TEST(WindowMenuCapture, AChoiceOfTheWindowsMenuIsCaughtWithItsTitle) {
    auto store = std::make_unique<CRegList>();
    RegistrationHarness h{*store};
    h.Open();
    // The window's own menu posts its choice with the pointer's place.
    h.system.PostMessage(h.editor.TopLevel(), kWmSysCommand, kScClose | 0x2, PackPoint({5, 5}));
    h.system.RunUntilIdle();
    EXPECT_TRUE(h.editor.WindowCommands().empty()) << "the editor did not close";
    EXPECT_EQ(h.reg.CommandID(), kScClose);
    EXPECT_EQ(h.Text(QM_REG_TITLE_EDIT), "&Close\tAlt+F4");
    EXPECT_EQ(h.Selected(QM_REG_TITLE_EDIT), "&Close");
}

}  // namespace
}  // namespace qm::test
