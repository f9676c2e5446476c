#pragma once

#include <cstdint>

#include "platform/popup_menus.h"
#include "platform/target_menus.h"
#include "store/reg_data.h"

namespace qm {

inline constexpr std::uint16_t IDM_POPUP_FIRST = 10;

// Fills the empty `popup` with the items of `reg`'s list for `button` (identifier `firstId` +
// index, separators as separators, key items as their title, a tab and their chord), after
// letting `target` bring its menu up to date, and mirrors the check and grey states of the
// same commands in the target's menu bar or its own (system) menu. The states it read.
MenuStateTable BuildPopupMenu(TargetMenus& targets, PopupMenus& popups, const CRegData& reg,
                              std::uint16_t button, Hwnd target, Hmenu popup,
                              std::uint16_t firstId);

// The message that carries command `id` to the target, by where the states read found it: the
// window's own menu takes WM_SYSCOMMAND; the menu bar, and a command found in neither (a
// toolbar's, an accelerator's), WM_COMMAND.
std::uint32_t MessageForCommand(const MenuStateTable& states, std::uint16_t id);

}  // namespace qm
