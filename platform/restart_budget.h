#pragma once

#include <cstdint>

namespace qm {

// Whether a helper process that has ended is started again: not after a few ends in a row that
// each came soon after its start (it cannot run here), always after one that had run a while.
class RestartBudget {
public:
    static constexpr std::uint32_t kQuickEndMs = 5000;
    static constexpr int kQuickEndsToGiveUp = 3;

    // The process ended `ranMs` after it was started; true to start it again.
    bool OnEnded(std::uint32_t ranMs) {
        quickEnds_ = ranMs < kQuickEndMs ? quickEnds_ + 1 : 0;
        return quickEnds_ < kQuickEndsToGiveUp;
    }

private:
    int quickEnds_ = 0;
};

}  // namespace qm
