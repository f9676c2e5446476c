// The notification-area icon and its menu: the main window shown, the popups paused and
// resumed, the program ended.
#include <gtest/gtest.h>

#include <functional>

#include "app/mausex_app.h"
#include "posix/host_file_system.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "tests/support/dialog_script.h"
#include "ui/control_ids.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;
using sim::SimSystem;

// The values are the rows of the icon's menu from the top. They serve both to find the point to
// click and to index the recorded entries, so the separator has to count as a row: kExit is 3, not
// 2.
enum Entry { kShow, kPause, kSeparator, kExit };
constexpr Point kIconAt{1000, 750};
constexpr Point kInEditor{150, 160};

class NotifyIconTest : public ::testing::Test {
protected:
    void SetUp() override { h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}}); }
    // A right click on the icon, and a click on the menu's entry.
    void Choose(Entry entry) {
        // ClickNotifyIcon takes a message but no position, so the pointer is moved onto the icon
        // first; the menu is expected to open at kIconAt.
        h.system.Deliver({Input::Kind::kMove, Input::Button::kLeft, kIconAt});
        const Point at = SimSystem::PopupEntryPoint(kIconAt, entry);
        // The click on the entry is queued before the icon is clicked, so that it is waiting when
        // the menu opens.
        h.system.Script({Input::Kind::kPress, Input::Button::kLeft, at});
        h.system.Script({Input::Kind::kRelease, Input::Button::kLeft, at});
        h.platform.ClickNotifyIcon(kWmRButtonUp);
        h.system.RunScript();
    }
    // A middle click in the editor, closed at once if it opens the popup; whether it did.
    bool MiddleClickOpensThePopup() {
        // Popups() keeps the ones already closed, the icon's own menus among them, so a new one
        // shows as a higher count and not as a list that isn't empty.
        const std::size_t before = h.system.Popups().size();
        h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, kInEditor, editor.Edit()});
        // Escape stands between press and release so that a popup opened by the press is closed
        // again before the button comes up.
        h.system.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
        h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, kInEditor, editor.Edit()});
        h.system.RunScript();
        return h.system.Popups().size() > before;
    }

    SimHarness h;
    // Built from h.system, so it has to stay declared after h. Its caption goes on after the
    // registered name "Editor", which is how the registration applies to it.
    FakeTargetApp editor{h.system, "Editor - MEMO.TXT"};
};

TEST_F(NotifyIconTest, TheIconIsThereWhileTheProgramRunsWithItsTitleAndIcon) {
    ASSERT_TRUE(h.platform.NotifyIcon().has_value());
    EXPECT_EQ(h.platform.NotifyIcon()->owner, h.main);
    EXPECT_EQ(h.platform.NotifyIcon()->tip, LoadStringCp932(kIdsTitle));
    EXPECT_NE(h.platform.NotifyIcon()->icon, 0u);

    // The answer is laid ready before the choice, because the save question comes up while Choose
    // is still running.
    h.system.AnswerNextMessageBox(kIdNo);  // the registration not saved
    Choose(kExit);
    ASSERT_EQ(h.system.MessageBoxes().size(), 1u) << "the save question, as at 終了";
    EXPECT_FALSE(h.system.IsWindow(h.main)) << "終了 ends the program";
    EXPECT_FALSE(h.platform.NotifyIcon().has_value());
}

TEST_F(NotifyIconTest, TheMenuShowsItsEntriesAndPauseChecksWhilePaused) {
    Choose(kPause);
    ASSERT_EQ(h.system.Popups().size(), 1u);
    const sim::ShownPopup& menu = h.system.Popups()[0];
    EXPECT_EQ(menu.at, kIconAt);
    EXPECT_EQ(menu.owner, h.main);
    ASSERT_EQ(menu.entries.size(), 4u);
    EXPECT_EQ(menu.entries[kShow].text, LoadStringCp932(kIdsNotifyShowWindow));
    EXPECT_EQ(menu.entries[kPause].text, LoadStringCp932(kIdsNotifyPause));
    EXPECT_EQ(menu.entries[kPause].flags & kMfChecked, 0u);
    EXPECT_NE(menu.entries[kSeparator].flags & kMfSeparator, 0u);
    EXPECT_EQ(menu.entries[kExit].text, LoadStringCp932(kIdsNotifyExit));

    // Each record holds the menu as it was when it opened, before the choice took effect. The
    // first shows kPause unchecked, this second one shows it checked and resumes, and the third is
    // unchecked again.
    Choose(kPause);
    EXPECT_NE(h.system.Popups().back().entries[kPause].flags & kMfChecked, 0u) << "paused";
    Choose(kShow);
    EXPECT_EQ(h.system.Popups().back().entries[kPause].flags & kMfChecked, 0u) << "resumed";
}

// Paused, the icon is another (loaded from its own resource) and the tip says so; resumed, both
// are back; the icons go with the program.
TEST_F(NotifyIconTest, PausedTheIconAndItsTipShowIt) {
    const auto shown = [this] {
        const auto& icon = h.platform.NotifyIcon();
        return icon ? std::pair{sim::SimPlatform::LoadedIconId(icon->icon), icon->tip}
                    : std::pair{0, std::string()};
    };
    const std::string title(LoadStringCp932(kIdsTitle));
    EXPECT_EQ(shown(), (std::pair{kIconProgram, title}));
    Choose(kPause);
    EXPECT_EQ(shown(), (std::pair{kIconPaused, std::string(LoadStringCp932(kIdsNotifyPausedTip))}));
    Choose(kPause);
    EXPECT_EQ(shown(), (std::pair{kIconProgram, title}));
    Choose(kPause);
    h.system.AnswerNextMessageBox(kIdNo);  // the registration not saved
    h.system.SendMessage(h.main, kWmClose, 0, 0);
    ASSERT_FALSE(h.system.IsWindow(h.main));
    EXPECT_EQ(h.platform.LoadedIconCount(), 0u);
}

TEST_F(NotifyIconTest, PausedEveryClickIsTheApplicationsAndResumedThePopupIsBack) {
    ASSERT_TRUE(MiddleClickOpensThePopup());
    Choose(kPause);
    EXPECT_FALSE(MiddleClickOpensThePopup());
    EXPECT_TRUE(editor.ReceivedMessage(kWmMButtonDown)) << "the press reached the editor";
    EXPECT_EQ(h.platform.HookState().popupActive, 0);

    Choose(kPause);
    EXPECT_TRUE(MiddleClickOpensThePopup());
    EXPECT_TRUE(h.system.MessageBoxes().empty());
}

TEST_F(NotifyIconTest, PausedNoMenuCommandIsCaught) {
    DialogScript user{h};
    Choose(kPause);
    user.Do([&](Hwnd) {
        h.system.PostMessage(editor.TopLevel(), kWmCommand, FakeTargetApp::kTimeDate, 0);
    });
    std::string caught = "unread";
    std::string hint;
    user.Do([&](Hwnd dialog) {
        caught = h.system.GetCaption(h.system.FindChild(dialog, QM_REG_APP_EDIT));
        hint = h.system.GetCaption(h.system.FindChild(dialog, QM_REG_HINT));
    });
    user.Click(kIdOk);
    user.ClickMainButton(QM_MAIN_MENU_REGISTER);
    EXPECT_EQ(caught, "") << "nothing caught into the dialog";
    EXPECT_EQ(hint, LoadStringCp932(kIdsCapturePaused)) << "and the dialog says why";
    EXPECT_EQ(editor.Commands().back(), FakeTargetApp::kTimeDate) << "the editor carried it out";
}

TEST_F(NotifyIconTest, ShowAndADoubleClickBringTheMainWindowBack) {
    // Minimized first, so that the kSwRestore checked below must come from the menu entry; the
    // same is done again before the double click.
    h.platform.ShowWindow(h.main, kSwMinimize);
    Choose(kShow);
    EXPECT_EQ(h.platform.ShowCommandOf(h.main), kSwRestore);
    ASSERT_FALSE(h.platform.FrontWindows().empty());
    EXPECT_EQ(h.platform.FrontWindows().back(), h.main);

    h.platform.ShowWindow(h.main, kSwMinimize);
    h.platform.ClickNotifyIcon(kWmLButtonDblClk);
    h.system.RunUntilIdle();
    EXPECT_EQ(h.platform.ShowCommandOf(h.main), kSwRestore);
}

// Explorer ended and started again (it hosts the hook DLL, so it may well): its new task bar
// holds no icon until the program adds it again, with its menu as before.
TEST_F(NotifyIconTest, ATaskBarMadeAnewGetsTheIconAgainWithItsMenu) {
    h.system.MakeTaskbarAnew();
    EXPECT_FALSE(h.platform.NotifyIcon().has_value()) << "the new task bar has no icon";
    h.system.RunUntilIdle();
    ASSERT_TRUE(h.platform.NotifyIcon().has_value());
    EXPECT_EQ(h.platform.NotifyIcon()->owner, h.main);
    EXPECT_EQ(h.platform.NotifyIcon()->tip, LoadStringCp932(kIdsTitle));
    Choose(kPause);
    EXPECT_FALSE(MiddleClickOpensThePopup()) << "its menu works";
}

// The program started on a system set up first.
struct StartedOn {
    explicit StartedOn(const std::function<void(SimSystem&, sim::TaskId)>& setUp) {
        setUp(system, task);
        if (!app.InitInstance("Z:\\no such directory\\QUIKMN.EXE")) std::abort();
        system.RunUntilIdle();
    }
    SimSystem system;
    sim::TaskId task = system.CreateTask();
    sim::SimPlatform platform{system, task};
    CMausexApp app{platform, HostFileSystem()};
};

// Started at logon before the shell's task bar, or elevated, where the system would keep the
// shell's word from the program's window unless let through: the icon comes with the task bar.
TEST(NotifyIconStart, TheIconComesWithATaskBarMadeAfterTheStartElevatedOrNot) {
    for (const bool elevated : {false, true}) {
        StartedOn run([&](SimSystem& system, sim::TaskId task) {
            system.TakeTaskbarDown();
            if (elevated) system.SetElevated(task);
        });
        EXPECT_FALSE(run.platform.NotifyIcon().has_value()) << elevated;
        run.system.MakeTaskbarAnew();
        run.system.RunUntilIdle();
        ASSERT_TRUE(run.platform.NotifyIcon().has_value()) << elevated;
        EXPECT_EQ(run.platform.NotifyIcon()->owner, run.app.MainWindow()->Window()) << elevated;
    }
}

}  // namespace
}  // namespace qm::test
