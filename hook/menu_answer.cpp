#include "hook/menu_answer.h"

namespace qm {

int TakeStates(const MenuAnswer& answer, MenuStatePair* out, int capacity) noexcept {
    const int taken =
        TakenCount(answer.count, std::min(capacity, static_cast<int>(kMaxMenuStates)));
    std::copy_n(answer.states, taken, out);
    return taken;
}

}  // namespace qm
