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
    int budget = kMaxEntries;
    if (const Hmenu bar = menus.GetMenu(window); bar != 0) Walk(menus, bar, 0, budget, table);
    const Hmenu own = menus.GetSystemMenu(window);
    if (own == 0) return;
    MenuStateTable windowMenu;
    Walk(menus, own, 0, budget, windowMenu);
    const std::uint32_t style = menus.GetWindowStyle(window);
    for (const auto& [id, held] : windowMenu) {
        table.try_emplace(
            id, static_cast<std::uint16_t>(WindowMenuState(id, held, style) | kStateInWindowMenu));
    }
}

std::uint16_t WindowMenuState(std::uint16_t id, std::uint16_t held, std::uint32_t style) {
    const bool maximised = (style & kWsMaximize) != 0;
    const bool minimised = (style & kWsMinimize) != 0;
    bool offered = true;
    switch (id) {
        case kScRestore: offered = maximised || minimised; break;
        case kScMove: offered = !maximised; break;
        case kScSize: offered = (style & kWsThickFrame) && !maximised && !minimised; break;
        case kScMinimize: offered = (style & kWsMinimizeBox) && !minimised; break;
        case kScMaximize: offered = (style & kWsMaximizeBox) && !maximised; break;
        default: return held;
    }
    const auto greyed = static_cast<std::uint16_t>(kMfGrayed | kMfDisabled);
    return offered ? static_cast<std::uint16_t>(held & ~greyed)
                   : static_cast<std::uint16_t>(held | greyed);
}

bool IsWindowMenuChoice(std::uintptr_t wParam) {
    const std::uint16_t id = WindowMenuCommand(wParam);
    if (id < kScSize) return true;
    switch (id) {
        case kScSize:
        case kScMove:
        case kScMinimize:
        case kScMaximize:
        case kScClose:
        case kScRestore: return true;
        default: return false;
    }
}

std::uint16_t WindowMenuCommand(std::uintptr_t wParam) {
    const auto id = static_cast<std::uint16_t>(wParam & 0xFFFF);
    return id >= kScSize ? static_cast<std::uint16_t>(id & 0xFFF0) : id;
}

std::size_t FlattenMenuStates(const MenuStateTable& table, MenuStatePair* out) noexcept {
    static_assert(kMaxMenuStates > 0xFFFF, "a table has at most one entry per identifier");
    std::size_t count = 0;
    // No bounds check is needed while `out` has room for all 65536 identifiers.
    for (const auto& [id, state] : table) out[count++] = {id, state};
    return count;
}

}  // namespace qm
