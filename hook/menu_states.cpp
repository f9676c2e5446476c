#include "hook/menu_states.h"

#include "platform/messages.h"

namespace qm {

namespace {

// Far beyond any real menu; they bound the walk of a hostile or broken one.
constexpr int kMaxDepth = 16;
constexpr int kMaxEntries = 65536;

void Walk(MenuAccess& menus, Hmenu menu, int depth, int& budget, MenuStateTable& table) {
    const int count = menus.GetMenuItemCount(menu);
    for (int position = 0; position < count && budget > 0; ++position, --budget) {
        // Asked first: a command may bear 0xFFFF, the identifier a submenu entry is read as.
        if (const Hmenu submenu = menus.GetSubMenu(menu, position); submenu != 0) {
            if (depth < kMaxDepth) Walk(menus, submenu, depth + 1, budget, table);
            continue;
        }
        const std::uint16_t id = menus.GetMenuItemID(menu, position);
        if (id == 0) continue;
        table[id] = static_cast<std::uint16_t>(menus.GetMenuState(menu, id, kMfByCommand));
    }
}

}  // namespace

void CollectMenuStates(MenuAccess& menus, Hwnd window, MenuStateTable& table) {
    const Hmenu bar = menus.GetMenu(window);
    if (bar == 0) return;
    int budget = kMaxEntries;
    Walk(menus, bar, 0, budget, table);
}

std::size_t FlattenMenuStates(const MenuStateTable& table, MenuStatePair* out) noexcept {
    static_assert(kMaxMenuStates > 0xFFFF, "a table has at most one entry per identifier");
    std::size_t count = 0;
    for (const auto& [id, state] : table) out[count++] = {id, state};
    return count;
}

}  // namespace qm
