#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace qm {

// Messages to the main window. wParam/lParam contracts:
//   UM_SHOW_POPUP    posted by the hook; wParam and lParam 0: the popup opens where the
//                    pointer was at the query, in the program's own coordinates.
//   UM_MENU_CAPTURED posted by the hook in capture mode; wParam the command's window;
//                    lParam the command identifier.
//   UM_QUERY_BUTTON  sent by the hook; wParam the pressed window; lParam the button code
//                    and the query's serial;
//                    answers 1 when a popup target is now pending.
//   UM_MOVE_ITEM     posted at the end of a list drag; wParam the list; lParam the rows.
//   UM_FLAGS_HELD    sent by the hook before it acts on a shared flag that swallows input
//                    (any process can write those); answers a bit for each of the flags
//                    the program stands behind: its popup is shown, its capture runs.
// UM_HOOK_TROUBLE, WM_USER + 5, is the platform's too: platform/message_hook.h.
inline constexpr std::uint32_t kUmShowPopup = kWmUser + 1;
inline constexpr std::uint32_t kUmMenuCaptured = kWmUser + 2;
inline constexpr std::uint32_t kUmQueryButton = kWmUser + 3;
inline constexpr std::uint32_t kUmMoveItem = kWmUser + 4;
inline constexpr std::uint32_t kUmFlagsHeld = kWmUser + 9;

// UM_FLAGS_HELD's answer: a bit for each flag.
inline constexpr std::intptr_t kPopupHeld = 1;
inline constexpr std::intptr_t kCaptureHeld = 2;

// UM_QUERY_BUTTON's lParam: the button code in the low word, the query's serial in the high
// word.
struct QueryButtonParam {
    std::uint16_t code = 0;
    std::uint16_t serial = 0;
};
constexpr std::intptr_t PackQueryButton(std::uint16_t code, std::uint16_t serial) {
    return code | (static_cast<std::intptr_t>(serial) << 16);
}
constexpr QueryButtonParam UnpackQueryButton(std::intptr_t lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::uint16_t>(bits & 0xFFFF), static_cast<std::uint16_t>(bits >> 16)};
}

// UM_MENU_CAPTURED's lParam: the command identifier (the low word of the command's wParam).
constexpr std::intptr_t PackMenuCaptured(std::uintptr_t commandWParam) {
    return static_cast<std::intptr_t>(commandWParam & 0xFFFF);
}
constexpr std::uint16_t UnpackMenuCaptured(std::intptr_t lParam) {
    return static_cast<std::uint16_t>(lParam & 0xFFFF);
}

// UM_MOVE_ITEM's lParam: the from row in the low word, the to row in the high word, each a
// signed 16-bit number, -1 for none.
struct MoveItemParam {
    std::int16_t from = -1;
    std::int16_t to = -1;
};
constexpr std::intptr_t PackMoveItem(int from, int to) {
    return static_cast<std::intptr_t>(
        static_cast<std::uint16_t>(from) |
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(to)) << 16));
}
constexpr MoveItemParam UnpackMoveItem(std::intptr_t lParam) {
    return {static_cast<std::int16_t>(lParam & 0xFFFF),
            static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

}  // namespace qm
