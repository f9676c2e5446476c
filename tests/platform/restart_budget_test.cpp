// When a helper process that ended is started again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/restart_budget.h"

namespace qm::test {
namespace {

// The third quick end in a row is the one refused. In the last case two quick ends, a long run and
// two more quick ends are all restarted; only the sixth end, the third since the long run, is not.
TEST(RestartBudget, GivesUpOnlyAfterQuickEndsInARow) {
    // The two values lie on either side of the limit: a run of exactly kQuickEndMs already counts
    // as long.
    constexpr std::uint32_t kQuick = RestartBudget::kQuickEndMs - 1;
    constexpr std::uint32_t kLong = RestartBudget::kQuickEndMs;
    const struct {
        const char* what;
        std::vector<std::uint32_t> ran;  // how long each start ran before it ended
        std::vector<bool> restarted;
    } cases[] = {
        {"ends at once every time", {0, kQuick, 10}, {true, true, false}},
        {"killed now and then after running a while",
         {kLong, 60000, kLong, kLong},
         {true, true, true, true}},
        {"a long run between quick ends starts the count again",
         {kQuick, kQuick, kLong, kQuick, kQuick, kQuick},
         {true, true, true, true, true, false}},
    };
    for (const auto& c : cases) {
        // A new budget for each case, so no count carries over.
        RestartBudget budget;
        std::vector<bool> restarted;
        for (const std::uint32_t ran : c.ran) restarted.push_back(budget.OnEnded(ran));
        EXPECT_EQ(restarted, c.restarted) << c.what;
    }
}

}  // namespace
}  // namespace qm::test
