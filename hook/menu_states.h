#pragma once

#include "platform/menu_access.h"
#include "platform/target_menus.h"

namespace qm {

// Walks the window's menu bar depth first and records each command's state by identifier;
// a repeated identifier keeps the state read last. Separators and submenu entries are not
// recorded. Menus nested too deep or too large are cut off rather than walked forever.
void CollectMenuStates(MenuAccess& menus, Hwnd window, MenuStateTable& table);

}  // namespace qm
