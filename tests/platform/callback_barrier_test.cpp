// What reaches a callback from the system when the code behind it throws, and what the user is
// told of it.
#include "platform/callback_barrier.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "res/string_table.h"
#include "tests/support/sim_harness.h"

namespace qm::test {
namespace {

// BehindBarrier returns what the body returns. If the body throws, it calls the report with
// whether the exception was for memory and returns the fallback, here -1. The thrown int shows
// that catching std::exception alone would not be enough.
TEST(CallbackBarrier, AnExceptionStopsThereAndIsToldWhetherItWasForMemory) {
    struct Case {
        const char* what;
        std::function<int()> body;
        int result;
        std::optional<bool> toldMemory;
    } cases[] = {
        {"a body that returns", [] { return 7; }, 7, std::nullopt},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, -1, true},
        {"a logic error", []() -> int { throw std::out_of_range("index"); }, -1, false},
        {"something that is no exception class", []() -> int { throw 42; }, -1, false},
    };
    for (const Case& c : cases) {
        // Stays empty unless the report is called, so the row that returns 7 also proves that
        // nothing was told.
        std::optional<bool> told;
        const int result = BehindBarrier(
            -1, [&](bool memory) { told = memory; }, c.body);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(told, c.toldMemory) << c.what;
    }
}

TEST(CallbackBarrier, TheMainWindowTellsTheUserOfACallbackThatFailed) {
    // The wParam carries the report's flag: 1 picks the memory text, 0 the general one. Each round
    // has its own harness, so exactly one box is expected both times.
    for (const auto& [memory, text] :
         {std::pair{1, kIdsMemoryError}, std::pair{0, kIdsCallbackFailed}}) {
        SimHarness h;
        h.system.SendMessage(h.main, kUmCallbackFailed, static_cast<std::uintptr_t>(memory), 0);
        ASSERT_EQ(h.system.MessageBoxes().size(), 1u) << memory;
        EXPECT_EQ(h.system.MessageBoxes()[0].text, LoadStringCp932(text)) << memory;
        EXPECT_EQ(h.system.MessageBoxes()[0].owner, h.main) << memory;
        EXPECT_EQ(h.system.MessageBoxes()[0].style, kMbOk | kMbIconExclamation) << memory;
        EXPECT_TRUE(h.system.IsWindow(h.main)) << "the program goes on";
    }
}

}  // namespace
}  // namespace qm::test
