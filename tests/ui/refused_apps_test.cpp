// Applications that keep the hook out (run as administrator on Windows): the popup and the
// capture cannot reach them, and the main window says so once for each.
#include <gtest/gtest.h>

#include <string>

#include "res/string_table.h"
#include "tests/support/dialog_script.h"
#include "ui/control_ids.h"

namespace qm::test {
namespace {

using sim::FakeTargetApp;
using sim::Input;

// The expected message with the application's caption in place of its "%s". The string must
// contain one: without it find returns npos and replace throws.
std::string Named(StringId text, const std::string& name) {
    std::string filled(LoadStringCp932(text));
    filled.replace(filled.find("%s"), 2, name);
    return filled;
}

class RefusedAppsTest : public ::testing::Test {
protected:
    // An application started while the program runs, which keeps the hook out.
    FakeTargetApp& StartRefusing(const std::string& caption) {
        // Held by pointer, so that the reference returned stays valid when a later start makes the
        // vector grow.
        apps_.push_back(std::make_unique<FakeTargetApp>(h.system, caption));
        // The task has to be marked before the refusing ones are told of, and the queue is then
        // run so that the main window has dealt with the notice before the test goes on.
        h.system.KeepHooksOut(apps_.back()->Task());
        h.platform.TellRefusingTasks();
        h.system.RunUntilIdle();
        return *apps_.back();
    }
    // The texts of the boxes so far, oldest first; earlier ones stay in the list, so the counts in
    // the tests are running totals.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const sim::ShownMessageBox& box : h.system.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // OK is queued first, as clicking the main button opens the dialog and plays the script.
    void RunRegistrationDialog() {
        user.Click(kIdOk);
        user.ClickMainButton(QM_MAIN_MENU_REGISTER);
    }

    SimHarness h;
    DialogScript user{h};
    std::vector<std::unique_ptr<FakeTargetApp>> apps_;
};

TEST_F(RefusedAppsTest, ARegisteredOneIsToldOnceAndItsClicksStayItsOwn) {
    h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}});
    FakeTargetApp& editor = StartRefusing("Editor - MEMO.TXT");
    // The message names the window's whole caption, though the registration is just "Editor".
    EXPECT_EQ(Boxes(), (std::vector{Named(kIdsRefusedRegistered, "Editor - MEMO.TXT")}));
    EXPECT_EQ(h.system.MessageBoxes().at(0).owner, h.main);

    // No Escape is scripted between press and release, since no popup is expected to open.
    h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, {150, 160}, editor.Edit()});
    h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, {150, 160}, editor.Edit()});
    h.system.RunScript();
    EXPECT_TRUE(h.system.Popups().empty());
    EXPECT_TRUE(editor.ReceivedMessage(kWmMButtonDown)) << "the press is the application's";

    // Told of the same window again, and a registration run.
    h.system.PostMessage(h.main, kUmHookTrouble, static_cast<std::uintptr_t>(HookTrouble::kRefused),
                         static_cast<std::intptr_t>(editor.TopLevel()));
    // The repeated notice is dealt with before the dialog runs, so a second box for it would show
    // in the count below.
    h.system.RunUntilIdle();
    RunRegistrationDialog();
    EXPECT_EQ(Boxes().size(), 2u) << "once, and once that it cannot be registered from";
    EXPECT_EQ(Boxes().back(), Named(kIdsRefusedToRegister, "Editor - MEMO.TXT"));
}

TEST_F(RefusedAppsTest, AnUnregisteredOneIsToldBeforeARegistrationAndOnceRegistered) {
    StartRefusing("Editor - MEMO.TXT");
    // The refusal has been noted all the same: the registration run below reports it without a new
    // notice.
    EXPECT_TRUE(Boxes().empty()) << "nothing to say while nobody wants its popup";

    RunRegistrationDialog();
    EXPECT_EQ(Boxes(), (std::vector{Named(kIdsRefusedToRegister, "Editor - MEMO.TXT")}));
    ASSERT_EQ(h.platform.Dialogs().size(), 1u) << "the dialog opens all the same";
    RunRegistrationDialog();
    EXPECT_EQ(Boxes().size(), 1u) << "once";

    // Registered by its name, as the dialog lets the user type it.
    h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}});
    // Once is counted for each kind of message. This application was already named as one that
    // cannot be registered from, and now that it is registered the other message is still due,
    // bringing the total to 2.
    RunRegistrationDialog();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes().back(), Named(kIdsRefusedRegistered, "Editor - MEMO.TXT"));
    RunRegistrationDialog();
    EXPECT_EQ(Boxes().size(), 2u) << "once";
}

TEST_F(RefusedAppsTest, OnlyTheRefusingOnesAndOnlyWhileTheyAreThere) {
    h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}});
    h.Register("Viewer", {{FakeTargetApp::kTimeDate, "Time/Date"}});
    // Started without KeepHooksOut, so telling of the refusing tasks has nothing to report for it
    // although "Viewer" is registered.
    FakeTargetApp hooked(h.system, "Viewer - A.TXT");
    h.platform.TellRefusingTasks();
    h.system.RunUntilIdle();
    EXPECT_TRUE(Boxes().empty()) << "a hooked application is nothing to tell";

    {
        // The scope ends this application before the registration dialog runs. Were it still
        // there, the dialog would bring up the message that it cannot be registered from, as in
        // the test above.
        FakeTargetApp gone(h.system, "Other - B.TXT");
        h.system.KeepHooksOut(gone.Task());
        h.platform.TellRefusingTasks();
        h.system.RunUntilIdle();
    }
    RunRegistrationDialog();
    EXPECT_TRUE(Boxes().empty()) << "an application that has ended is nothing to tell";
}

// ARM64 applications on an ARM64 PC: neither DLL can enter them, so they are never hooked (the
// hook would run in the program for each of their messages); told once, naming the first.
TEST_F(RefusedAppsTest, Arm64OnesAreNeverHookedAndTheFirstIsNamedOnce) {
    h.Register("Editor", {{FakeTargetApp::kTimeDate, "Time/Date"}});
    FakeTargetApp x64{h.system, "Editor - X64.TXT", {400, 100}};
    std::vector<std::unique_ptr<FakeTargetApp>> arm64;
    for (const char* caption : {"Editor - ARM64.TXT", "Editor - OTHER.TXT"}) {
        arm64.push_back(std::make_unique<FakeTargetApp>(h.system, caption));
        h.system.SetArm64(arm64.back()->Task());
    }
    h.platform.TellRefusingTasks();
    h.platform.TellRefusingTasks();  // as the installation after a pause
    h.system.RunUntilIdle();
    EXPECT_EQ(Boxes(), (std::vector{Named(kIdsOtherMachine, "Editor - ARM64.TXT")}));
    for (const auto& app : arm64) {
        h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, {150, 160}, app->Edit()});
        h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, {150, 160}, app->Edit()});
        h.system.RunScript();
        EXPECT_TRUE(h.system.Popups().empty());
        EXPECT_TRUE(app->ReceivedMessage(kWmMButtonDown)) << "the press is the application's";
        EXPECT_FALSE(h.platform.HookedTasks().contains(app->Task()));
    }
    // An x64 one beside them is hooked as ever.
    const Point inX64{450, 160};
    h.system.Script({Input::Kind::kPress, Input::Button::kMiddle, inX64, x64.Edit()});
    h.system.Script({Input::Kind::kKeyDown, Input::Button::kLeft, {}, kNoWindow, kVkEscape});
    h.system.Script({Input::Kind::kRelease, Input::Button::kMiddle, inX64, x64.Edit()});
    h.system.RunScript();
    EXPECT_EQ(h.system.Popups().size(), 1u);
}

}  // namespace
}  // namespace qm::test
