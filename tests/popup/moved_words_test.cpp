// The hook's words can move after the program has started: while another program holds the
// shared section's name the program runs on words of its own, and once the section is made
// later the hook's queries arrive in the section's words. The popup controller answers them.
#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "popup/popup_controller.h"
#include "tests/support/sim_harness.h"
#include "text/button_codes.h"

namespace qm::test {
namespace {

// The platform's hook, whose words are the program's own until the section is made.
class MovingHook final : public MessageHook {
public:
    SharedHookState& HookState() override { return sectionMade ? section : own; }
    bool InstallMessageHook(Hwnd) override { return true; }
    void RemoveMessageHook() override {}
    void FollowExcludedPrograms() override {}
    bool sectionMade = false;
    SharedHookState own;
    SharedHookState section;
};

TEST(MovedWords, AQueryInTheSectionMadeLaterIsAnswered) {
    SimHarness h;
    h.Register("Editor", {{sim::FakeTargetApp::kCut, "Cut"}});
    sim::FakeTargetApp editor(h.system, "Editor - a.txt");
    MovingHook hook;
    PopupController popup(h.platform, h.platform, h.platform, h.platform, h.platform, h.platform,
                          hook);
    hook.sectionMade = true;
    hook.section.queryWindow = editor.Edit();
    hook.section.querySerial = 7;
    EXPECT_EQ(popup.OnQueryButton(h.app.Store(), editor.Edit(), PackQueryButton(kMiddleButton, 7)),
              1);
    EXPECT_TRUE(popup.TargetPending());
}

}  // namespace
}  // namespace qm::test
