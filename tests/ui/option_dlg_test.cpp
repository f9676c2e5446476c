// The options dialog on the simulation, opened from the main window's button.
#include <gtest/gtest.h>

#include "platform/control_messages.h"
#include "res/string_table.h"
#include "tests/support/dialog_script.h"
#include "ui/control_ids.h"
#include "ui/option_dlg.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;

// The ways to leave the dialog. The first three are expected to put the choice in force, the last
// two to drop it.
enum class Ending { kOkButton, kCloseCommand, kEnter, kCancelButton, kEscape };

struct Case {
    const char* name;
    // The mode set before the dialog opens; it may be one that has no row.
    std::int16_t before;
    int chosen;  // -1: no row chosen
    Ending ending;
    // The row found selected before the script touches anything, -1 for none.
    int selectedAtOpen;
    std::int16_t after;
};

// Rows 0 to 2 stand for modes 0 to 2, so modes 3 and 7 open with selection -1. With nothing chosen
// OK must leave 7 as it is, not store -1; with row 0 chosen over mode 3 the result is 0.
const Case kCases[] = {
    {"opens on the mode in force", 1, -1, Ending::kOkButton, 1, 1},
    {"OK puts the choice in force", 0, 2, Ending::kOkButton, 0, 2},
    {"the close command applies like OK", 0, 2, Ending::kCloseCommand, 0, 2},
    {"Enter is OK", 0, 1, Ending::kEnter, 0, 1},
    {"Cancel drops the choice", 1, 2, Ending::kCancelButton, 1, 1},
    {"Escape drops the choice", 1, 2, Ending::kEscape, 1, 1},
    {"a mode from an edited file selects nothing and OK keeps it", 7, -1, Ending::kOkButton, -1, 7},
    {"choosing a row replaces a mode from an edited file", 3, 0, Ending::kOkButton, -1, 0},
};

// GoogleTest finds this overload through the type's namespace and prints the case's name on a
// failure instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class OptionDlgTest : public ::testing::TestWithParam<Case> {
protected:
    SimHarness h;
    DialogScript user{h};
};

TEST_P(OptionDlgTest, ChoosesTheEmulationMode) {
    const Case& c = GetParam();
    h.app.SetEmulationMode(c.before);
    std::optional<DialogScript::Combo> atOpen;
    user.Look(QM_OPTION_EMULATION_COMBO, atOpen);
    if (c.chosen >= 0) {
        user.Choose(QM_OPTION_EMULATION_COMBO, c.chosen);
        user.Do([&](Hwnd) {
            EXPECT_EQ(h.platform.HookState().emulationMode, c.before)
                << "the old mode holds while the dialog is open";
        });
    }
    switch (c.ending) {
        case Ending::kOkButton: user.Click(kIdOk); break;
        case Ending::kCloseCommand: user.Close(); break;
        case Ending::kEnter: user.Key(kVkReturn); break;
        case Ending::kCancelButton: user.Click(kIdCancel); break;
        case Ending::kEscape: user.Key(kVkEscape); break;
    }

    user.ClickMainButton(QM_MAIN_OPTIONS);

    ASSERT_EQ(h.platform.Dialogs().size(), 1u);
    const sim::ShownDialog& dialog = h.platform.Dialogs()[0];
    EXPECT_EQ(dialog.name, "OptionDlg");
    EXPECT_EQ(dialog.owner, h.main);
    EXPECT_FALSE(dialog.abandoned);
    EXPECT_FALSE(h.system.IsWindow(dialog.window));
    ASSERT_TRUE(atOpen.has_value());
    EXPECT_EQ(atOpen->rows, (std::vector<std::string>{std::string(LoadStringCp932(501)),
                                                      std::string(LoadStringCp932(502)),
                                                      std::string(LoadStringCp932(503))}));
    EXPECT_EQ(atOpen->selected, c.selectedAtOpen);
    EXPECT_EQ(h.app.EmulationMode(), c.after);
    EXPECT_EQ(h.platform.HookState().emulationMode, c.after) << "in force in the hook too";
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

// GoogleTest accepts letters, digits and underscores in a test's name, so "Enter is OK" becomes
// Enter_is_OK. Names must also stay unique after this: two that differ just in punctuation would
// clash. The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Endings, OptionDlgTest, ::testing::ValuesIn(kCases), [](const auto& test) {
    std::string name = test.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(OptionDlgMemory, AFullComboboxIsReportedWithoutOwnerAndTheDialogStillOpens) {
    SimHarness h;
    DialogScript user{h};
    // The combobox takes no row at all from here on, so filling it fails at the first one. It has
    // to be set before the dialog opens.
    h.platform.Controls().LimitRows(0);
    std::optional<DialogScript::Combo> atOpen;
    user.Look(QM_OPTION_EMULATION_COMBO, atOpen);
    // Ends the dialog, which is expected to open with an empty list in spite of the message.
    user.Key(kVkEscape);
    user.ClickMainButton(QM_MAIN_OPTIONS);
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsMemoryError));
    EXPECT_EQ(h.system.MessageBoxes()[0].owner, kNoWindow);
    EXPECT_EQ(h.system.MessageBoxes()[0].style, kMbOk | kMbIconExclamation);
    ASSERT_TRUE(atOpen.has_value()) << "the dialog opened all the same";
    EXPECT_TRUE(atOpen->rows.empty());
    EXPECT_FALSE(h.platform.Dialogs()[0].abandoned);
}

// The chosen mode reaches the hook with the next press: no restart.
TEST(OptionDlgEffect, ShiftChosenMakesShiftRightOpenTheMiddlePopupAndModeSevenLeavesRightAlone) {
    SimHarness h;
    DialogScript user{h};
    h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}});
    FakeTargetApp editor(h.system, "Editor");
    const Point at{700, 500};
    // A right click with the given modifier keys held. The Escape in the middle closes the popup
    // if the press opened one.
    auto rightPress = [&](std::uintptr_t keys) {
        h.system.Script({Input::Kind::kPress, Input::Button::kRight, at, editor.Edit(), keys});
        h.system.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
        h.system.Script({Input::Kind::kRelease, Input::Button::kRight, at, editor.Edit(), keys});
        h.system.RunScript();
    };

    user.Choose(QM_OPTION_EMULATION_COMBO, 1);
    user.Click(kIdOk);
    user.ClickMainButton(QM_MAIN_OPTIONS);
    rightPress(kMkShift);
    ASSERT_EQ(h.system.Popups().size(), 1u);
    EXPECT_EQ(h.system.Popups()[0].entries.size(), 1u) << "the middle list";
    EXPECT_FALSE(editor.ReceivedMessage(kWmRButtonDown));

    // No row offers mode 7, so it is set directly. The dialog is then confirmed with nothing
    // selected, which must not replace it.
    h.app.SetEmulationMode(7);
    user.Click(kIdOk);
    user.ClickMainButton(QM_MAIN_OPTIONS);
    EXPECT_EQ(h.app.EmulationMode(), 7);
    rightPress(kMkShift);
    // The count still includes the popup of the first press, so 1 means that none was added. The
    // editor had received no right press before this one, so the message checked next can only
    // come from it.
    EXPECT_EQ(h.system.Popups().size(), 1u) << "no popup for mode 7";
    EXPECT_TRUE(editor.ReceivedMessage(kWmRButtonDown))
        << "the right button stays the right button";
}

// The check box "ログオン時に起動する": it shows the system's logon command as it is when the
// dialog opens, and only a change of it put in force writes or removes the command.
TEST(OptionDlgLogon, TheCheckBoxShowsAndSetsTheLogonCommand) {
    // The quotes are part of the command, as the path contains spaces. The copy has the same file
    // name in another directory, so the name alone must not make it count as ours.
    const std::string ours = "\"Z:\\no such directory\\QUIKMN.EXE\"";
    const std::string copy = "\"D:\\Tools\\QUIKMN.EXE\"";
    enum class End { kOk, kCancel };
    struct LogonCase {
        const char* what;
        // The command present before the dialog opens, nullopt for none; after is read the same
        // way.
        std::optional<std::string> before;
        bool locked;
        // A click turns the box over, so what it asks for depends on checkedAtOpen: from checked
        // it means remove, from unchecked it means write.
        bool click;
        End end;
        bool checkedAtOpen;
        std::optional<std::string> after;
        bool failureTold;
    };
    // The fifth case shows why OK acts on a change and not on the state: the box is unchecked at
    // opening and at OK, and removing the command then would delete the other copy's entry.
    const LogonCase cases[] = {
        {"none; checked and OK writes it quoted", std::nullopt, false, true, End::kOk, false, ours,
         false},
        {"ours shows checked; unchecked and OK removes it", ours, false, true, End::kOk, true,
         std::nullopt, false},
        {"ours; unchecked and Cancel keeps it", ours, false, true, End::kCancel, true, ours, false},
        {"ours; OK without a change keeps it", ours, false, false, End::kOk, true, ours, false},
        {"a copy elsewhere shows unchecked and OK leaves it", copy, false, false, End::kOk, false,
         copy, false},
        {"a copy elsewhere; checked and OK makes it ours", copy, false, true, End::kOk, false, ours,
         false},
        {"cannot be written: said so", std::nullopt, true, true, End::kOk, false, std::nullopt,
         true},
    };
    for (const LogonCase& c : cases) {
        // A new harness for each case, so that the counts of message boxes and dialogs start from
        // zero.
        SimHarness h;
        DialogScript user{h};
        // A reference, so the search after the dialog sees what the dialog wrote or removed.
        auto& commands = h.system.LogonCommands();
        if (c.before) commands["QUIKMN"] = *c.before;
        h.system.LockLogonCommands(c.locked);
        std::optional<bool> checkedAtOpen;
        // Queued before the click, to read the box as the dialog set it.
        user.Do([&](Hwnd dialog) {
            checkedAtOpen =
                h.system.SendMessage(h.system.FindChild(dialog, QM_OPTION_START_AT_LOGON),
                                     kBmGetCheck, 0, 0) == kBstChecked;
        });
        if (c.click) user.Click(QM_OPTION_START_AT_LOGON);
        user.Click(c.end == End::kOk ? kIdOk : kIdCancel);
        user.ClickMainButton(QM_MAIN_OPTIONS);

        EXPECT_EQ(checkedAtOpen, c.checkedAtOpen) << c.what;
        const auto found = commands.find("QUIKMN");
        const std::optional<std::string> after =
            found == commands.end() ? std::nullopt : std::optional<std::string>(found->second);
        EXPECT_EQ(after, c.after) << c.what;
        // An ASSERT, because the next check reads box 0.
        ASSERT_EQ(h.system.MessageBoxes().size(), c.failureTold ? 1u : 0u) << c.what;
        if (c.failureTold) {
            EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(kIdsLogonRunFailed));
        }
        EXPECT_FALSE(h.platform.Dialogs().at(0).abandoned) << c.what;
    }
}

}  // namespace
}  // namespace qm::test
