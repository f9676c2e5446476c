// The states of the target's menu as the popup mirrors them: however big the menu, and with
// the radio marks it shows.
#include <gtest/gtest.h>

#include <vector>

#include "hook/menu_states.h"
#include "popup/popup_menu.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

class TargetMenuTest : public ::testing::Test {
protected:
    Hwnd NewTarget(Hmenu bar) {
        const Hwnd target =
            h.system.CreateWindow(h.system.CreateTask(), {"Target", kNoWindow, 0, {}, nullptr});
        h.system.SetMenu(target, bar);
        return target;
    }
    SimHarness h;
};

// 64 drop-downs of 1,000 commands each; the table crosses to the program as a flat list (as
// between processes on Win32), and every registered command keeps its state on the way.
TEST_F(TargetMenuTest, NoCommandOfABigMenuLosesItsState) {
    const Hmenu bar = h.system.CreateMenu();
    for (int menu = 0; menu < 64; ++menu) {
        const Hmenu sub = h.system.CreateMenu();
        for (int i = 0; i < 1000; ++i) {
            const auto id = static_cast<std::uint16_t>(1 + menu * 1000 + i);
            const std::uint32_t state = (i % 2 == 0) ? kMfChecked : kMfGrayed;
            h.system.AppendMenu(sub, kMfString | state, id, "command");
        }
        h.system.AppendMenu(bar, kMfString, 0, "menu", sub);
    }
    const Hwnd target = NewTarget(bar);
    MenuStateTable table;
    h.platform.CollectMenuStates(target, table);
    ASSERT_EQ(table.size(), 64000u);

    std::vector<MenuStatePair> wire(kMaxMenuStates);
    const std::size_t count = FlattenMenuStates(table, wire.data());
    MenuStateTable received;
    for (std::size_t i = 0; i < count; ++i) received[wire[i].id] = wire[i].state;

    for (const int id : {1, 8193, 16001, 24002, 32003, 40004, 48005, 63999}) {
        const auto registered = static_cast<std::uint16_t>(id);
        const std::uint32_t expected = ((id - 1) % 1000 % 2 == 0) ? kMfChecked : kMfGrayed;
        ASSERT_EQ(received.count(registered), 1u) << registered;
        EXPECT_EQ(received[registered] & (kMfChecked | kMfGrayed), expected) << registered;
    }
}

// The highest identifier is a command's like any other, not an entry that opens a submenu.
TEST_F(TargetMenuTest, CommandFFFFHasItsState) {
    const Hmenu sub = h.system.CreateMenu();
    h.system.AppendMenu(sub, kMfString | kMfGrayed, 0xFFFF, "last");
    h.system.AppendMenu(sub, kMfString | kMfChecked, 0xFFFE, "before it");
    const Hmenu bar = h.system.CreateMenu();
    h.system.AppendMenu(bar, kMfString, 0, "menu", sub);
    MenuStateTable table;
    h.platform.CollectMenuStates(NewTarget(bar), table);
    ASSERT_EQ(table.count(0xFFFF), 1u);
    EXPECT_EQ(table[0xFFFF] & kMfGrayed, kMfGrayed);
    EXPECT_EQ(table[0xFFFE] & kMfChecked, kMfChecked);
}

TEST_F(TargetMenuTest, RadioMarksShowAsRadioMarks) {
    const Hmenu view = h.system.CreateMenu();
    h.system.AppendMenu(view, kMfString | kMfChecked | kMftRadioCheck, 201, "large");
    h.system.AppendMenu(view, kMfString | kMftRadioCheck, 202, "small");
    h.system.AppendMenu(view, kMfString | kMfChecked, 203, "status bar");
    const Hmenu bar = h.system.CreateMenu();
    h.system.AppendMenu(bar, kMfString, 0, "view", view);
    const Hwnd target = NewTarget(bar);
    CRegData& reg = h.Register("Target", {{201, "large"}, {202, "small"}, {203, "status bar"}});
    const Hmenu popup = h.platform.CreatePopupMenu();
    BuildPopupMenu(h.platform, h.platform, reg, 11, target, popup, 10);
    std::vector<std::uint32_t> marks;
    for (const sim::MenuEntry& e : h.system.Entries(popup)) {
        marks.push_back(e.flags & (kMfChecked | kMftRadioCheck));
    }
    // An unchecked radio entry shows no mark, as in the target's own menu.
    EXPECT_EQ(marks, (std::vector<std::uint32_t>{kMfChecked | kMftRadioCheck, 0, kMfChecked}));
}

}  // namespace
}  // namespace qm::test
