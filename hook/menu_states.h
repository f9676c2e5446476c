#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/menu_access.h"
#include "platform/target_menus.h"

namespace qm {

// Walks the window's menu bar depth first and records each command's state by identifier;
// a repeated identifier keeps the state read last. Separators and submenu entries are not
// recorded. Menus nested too deep or too large are cut off rather than walked forever.
void CollectMenuStates(MenuAccess& menus, Hwnd window, MenuStateTable& table);

// A table as it crosses between processes: room for every 16-bit identifier, so that however
// big the target's menu, no command's state is left behind.
struct MenuStatePair {
    std::uint16_t id;
    std::uint16_t state;
};
inline constexpr std::size_t kMaxMenuStates = 65536;

// Writes the table's pairs to `out`, which holds kMaxMenuStates; returns how many.
std::size_t FlattenMenuStates(const MenuStateTable& table, MenuStatePair* out) noexcept;

}  // namespace qm
