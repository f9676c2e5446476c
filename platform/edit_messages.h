#pragma once

#include <cstdint>

namespace qm {

// The registration dialog's messages and notifications, with the platform's values.
inline constexpr std::uint32_t kWmSetFocus = 0x0007;
inline constexpr std::uint32_t kWmKillFocus = 0x0008;
inline constexpr std::uint32_t kWmHScroll = 0x0114;
// Asked of an edit control; the backends answer in their own units (see DialogControls).
inline constexpr std::uint32_t kEmGetSel = 0x00B0;
inline constexpr std::uint32_t kEmSetSel = 0x00B1;

// Edit notifications, in the high word of WM_COMMAND's wParam.
inline constexpr std::uint16_t kEnSetFocus = 0x0100;
inline constexpr std::uint16_t kEnKillFocus = 0x0200;

// Scroll codes, in the low word of WM_HSCROLL's wParam; lParam is the scroll bar.
inline constexpr std::uint16_t kSbLineLeft = 0;
inline constexpr std::uint16_t kSbLineRight = 1;
inline constexpr std::uint16_t kSbPageLeft = 2;
inline constexpr std::uint16_t kSbThumbPosition = 4;
inline constexpr std::uint16_t kSbEndScroll = 8;

}  // namespace qm
