#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/menu_access.h"
#include "platform/target_menus.h"

namespace qm {

// Set in the state of a command found in the window's own menu and not in its menu bar: one the
// window carries out on WM_SYSCOMMAND. No menu entry has this state bit.
inline constexpr std::uint16_t kStateInWindowMenu = 0x8000;

// Walks the window's menu bar depth first and records each command's state by identifier;
// a repeated identifier keeps the state read last. Separators and submenu entries are not
// recorded. Menus nested too deep or too large are cut off rather than walked forever. Then
// the window's own menu: its commands that the bar does not have, with kStateInWindowMenu.
void CollectMenuStates(MenuAccess& menus, Hwnd window, MenuStateTable& table);

// The state the system gives a command of a window's own menu when the menu opens (it keeps
// them up to date only then): restore, move, size, minimise and maximise by the window's style
// and whether it is maximised or minimised; any other as its menu holds it.
std::uint16_t WindowMenuState(std::uint16_t id, std::uint16_t held, std::uint32_t style);

// Whether a WM_SYSCOMMAND's wParam is a choice of the window's own menu, of the system's
// commands (restore, move, size, minimise, maximise, close) or of those an application adds;
// the system's others (the keyboard's menu, the task list, the screen saver...) are not.
bool IsWindowMenuChoice(std::uintptr_t wParam);
// The command identifier of such a choice: the system's carry four bits of their own.
std::uint16_t WindowMenuCommand(std::uintptr_t wParam);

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
