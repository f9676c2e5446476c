#pragma once

#include <cstdint>

namespace qm {

// Control messages and notifications, with the platform's values.
inline constexpr std::uint32_t kWmSetText = 0x000C;
inline constexpr std::uint32_t kCbAddString = 0x0143;
inline constexpr std::uint32_t kCbGetCurSel = 0x0147;
inline constexpr std::uint32_t kCbSetCurSel = 0x014E;
inline constexpr std::uint32_t kLbAddString = 0x0180;
inline constexpr std::uint32_t kLbResetContent = 0x0184;
inline constexpr std::uint32_t kLbSetCurSel = 0x0186;
inline constexpr std::uint32_t kLbGetCurSel = 0x0188;
inline constexpr std::intptr_t kCbErr = -1;
inline constexpr std::intptr_t kCbErrSpace = -2;

// Notification codes, in the high word of a control's WM_COMMAND.
inline constexpr std::uint16_t kCbnSelChange = 1;
inline constexpr std::uint16_t kLbnDblClk = 2;

inline constexpr std::uint32_t kVkReturn = 0x0D;

}  // namespace qm
