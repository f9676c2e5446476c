// The sequence check itself: it must fail on every way a flow can differ.
#include "tests/support/message_sequence.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Roles, not handles: the table below is constant, while window handles exist only once a system
// has made them, so each check is given a map from role to window.
enum : int { kA, kB };

// A row without parameter flags leaves wParam and lParam unchecked, which is why init below may
// carry 7 and 7. With kWParamWindow the last column is a role: kA matches when wParam is the
// handle mapped to kA.
const ExpectedMessage kExpected[] = {
    {kA, kWmInitMenu, kSent},
    {kB, kWmKeyDown, kPosted | kOptional},
    {kA, kWmCommand, kPosted | kWParam | kLParam, 13, 0},
    {kB, kWmCommand, kSent | kWParamWindow, kA},
};

TEST(CheckSequence, ComparesKindWindowMessageAndTheParametersAsked) {
    using How = sim::LoggedMessage::How;
    // All the cases share this one system, so they depend on CheckSequence emptying the log.
    sim::SimSystem system;
    const sim::TaskId task = system.CreateTask();
    const Hwnd a = system.CreateWindow(task, {"a", kNoWindow, 0, {}, nullptr});
    const Hwnd b = system.CreateWindow(task, {"b", kNoWindow, 0, {}, nullptr});
    const Hwnd unwatched = system.CreateWindow(task, {"c", kNoWindow, 0, {}, nullptr});
    struct Call {
        How how;
        Hwnd window;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    const Call init{How::kSent, a, kWmInitMenu, 7, 7};
    const Call key{How::kPosted, b, kWmKeyDown, 0, 0};
    const Call command{How::kPosted, a, kWmCommand, 13, 0};
    // The 99 must go unnoticed, since the last row asks for no lParam.
    const Call last{How::kSent, b, kWmCommand, a, 99};
    struct Case {
        const char* what;
        std::vector<Call> calls;
        bool matches;
    } cases[] = {
        {"all of it", {init, key, command, last}, true},
        {"without the optional one", {init, command, last}, true},
        {"and a message to a window not watched",
         {init, {How::kSent, unwatched, 1, 0, 0}, command, last},
         true},
        {"one missing", {init, key, command}, false},
        {"one more", {init, key, command, last, last}, false},
        {"out of order", {command, init, last}, false},
        {"posted, not sent", {{How::kPosted, a, kWmInitMenu, 0, 0}, command, last}, false},
        {"to the other window", {{How::kSent, b, kWmInitMenu, 0, 0}, command, last}, false},
        {"another wParam", {init, {How::kPosted, a, kWmCommand, 14, 0}, last}, false},
        {"another lParam", {init, {How::kPosted, a, kWmCommand, 13, 1}, last}, false},
        {"another window in wParam", {init, command, {How::kSent, b, kWmCommand, b, 0}}, false},
    };
    for (const Case& c : cases) {
        for (const Call& call : c.calls) {
            // The loop does not run the message queue between calls, so the order checked is the
            // one in which messages were sent or posted, not the one in which posted ones were
            // handled.
            if (call.how == How::kSent) {
                system.SendMessage(call.window, call.message, call.wParam, call.lParam);
            } else {
                system.PostMessage(call.window, call.message, call.wParam, call.lParam);
            }
        }
        // The third window is left out of the map, so its message is skipped instead of counting
        // as one too many.
        EXPECT_EQ(static_cast<bool>(CheckSequence(system, kExpected, {{kA, a}, {kB, b}})),
                  c.matches)
            << c.what;
        // This must hold after a failed check too, or the leftovers would spoil the next case.
        EXPECT_TRUE(system.MessageLog().empty()) << "each check starts afresh";
    }
}

}  // namespace
}  // namespace qm::test
