#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace qm {

// Messages, notifications and answers of dialog controls, with the platform's values.
inline constexpr std::uint32_t kWmPaint = 0x000F;
inline constexpr std::uint32_t kWmEraseBkgnd = 0x0014;
inline constexpr std::uint32_t kWmIconEraseBkgnd = 0x0027;
inline constexpr std::uint32_t kWmQueryDragIcon = 0x0037;
inline constexpr std::uint32_t kWmCaptureChanged = 0x0215;
inline constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
// Switching redraw back on does not repaint what changed meanwhile; the window has to be
// invalidated for that.
inline constexpr std::uint32_t kWmSetRedraw = 0x000B;
inline constexpr std::uint32_t kWmSetText = 0x000C;
inline constexpr std::uint32_t kWmGetText = 0x000D;

inline constexpr std::uint32_t kBmGetCheck = 0x00F0;
inline constexpr std::uint32_t kBmSetCheck = 0x00F1;
inline constexpr std::uintptr_t kBstUnchecked = 0;
inline constexpr std::uintptr_t kBstChecked = 1;

inline constexpr std::uint32_t kCbAddString = 0x0143;
inline constexpr std::uint32_t kCbDeleteString = 0x0144;
inline constexpr std::uint32_t kCbGetCount = 0x0146;
inline constexpr std::uint32_t kCbGetCurSel = 0x0147;
inline constexpr std::uint32_t kCbGetLbText = 0x0148;
inline constexpr std::uint32_t kCbGetLbTextLen = 0x0149;
inline constexpr std::uint32_t kCbResetContent = 0x014B;
inline constexpr std::uint32_t kCbSetCurSel = 0x014E;
inline constexpr std::uint32_t kCbGetDroppedState = 0x0157;
inline constexpr std::uint32_t kCbGetDroppedWidth = 0x015F;
inline constexpr std::uint32_t kCbSetDroppedWidth = 0x0160;

inline constexpr std::uint32_t kLbAddString = 0x0180;
inline constexpr std::uint32_t kLbInsertString = 0x0181;
inline constexpr std::uint32_t kLbDeleteString = 0x0182;
inline constexpr std::uint32_t kLbResetContent = 0x0184;
inline constexpr std::uint32_t kLbSetCurSel = 0x0186;
inline constexpr std::uint32_t kLbGetCurSel = 0x0188;
inline constexpr std::uint32_t kLbGetText = 0x0189;
inline constexpr std::uint32_t kLbGetTextLen = 0x018A;
inline constexpr std::uint32_t kLbGetCount = 0x018B;

// List box and combobox answers share their values.
inline constexpr std::intptr_t kLbErr = -1;
// Out of memory for the entry. An insertion therefore fails with either -1 or -2, and a test
// against kLbErr alone misses this one.
inline constexpr std::intptr_t kLbErrSpace = -2;
inline constexpr std::intptr_t kCbErr = -1;
inline constexpr std::intptr_t kCbErrSpace = -2;

// Notification codes, in the high word of WM_COMMAND's wParam.
inline constexpr std::uint16_t kBnClicked = 0;
// The same value as kLbnSelChange: only the control identifier tells the two apart.
inline constexpr std::uint16_t kCbnSelChange = 1;
inline constexpr std::uint16_t kLbnSelChange = 1;
inline constexpr std::uint16_t kLbnDblClk = 2;

inline constexpr std::uintptr_t kVkReturn = 0x0D;
inline constexpr std::uintptr_t kVkSpace = 0x20;
inline constexpr int kMmText = 1;

// WM_COMMAND's wParam: the control identifier in the low word, the notification in the high.
inline std::uintptr_t CommandWParam(int id, std::uint16_t code) {
    // Narrowing the identifier first keeps a negative one from spilling into the notification's
    // word. Identifier 1001 with code 2 gives 0x000203E9.
    return static_cast<std::uint16_t>(id) | (static_cast<std::uintptr_t>(code) << 16);
}

}  // namespace qm
