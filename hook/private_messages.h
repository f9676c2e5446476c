#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace qm {

// Messages to the main window. wParam/lParam contracts:
//   UM_SHOW_POPUP    posted by the hook; wParam and lParam 0: the popup opens where the
//                    pointer was at the query, in the program's own coordinates.
//   UM_MENU_CAPTURED posted by the hook in capture mode; wParam the command's window;
//                    lParam the command identifier.
//   UM_QUERY_BUTTON  sent by the hook; wParam the pressed window; lParam the button code;
//                    answers 1 when a popup target is now pending.
//   UM_MOVE_ITEM     posted at the end of a list drag; wParam the list; lParam from | to<<16.
// UM_HOOK_TROUBLE, WM_USER + 5, is the platform's too: platform/message_hook.h.
inline constexpr std::uint32_t kUmShowPopup = kWmUser + 1;
inline constexpr std::uint32_t kUmMenuCaptured = kWmUser + 2;
inline constexpr std::uint32_t kUmQueryButton = kWmUser + 3;
inline constexpr std::uint32_t kUmMoveItem = kWmUser + 4;

}  // namespace qm
