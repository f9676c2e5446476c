#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

// The retrieved message record that the message hook reads and rewrites in place.
struct Msg {
    Hwnd hwnd = kNoWindow;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::uint32_t time = 0;
    Point pt;
};

// Message numbers, with the platform's values.
inline constexpr std::uint32_t kWmNull = 0x0000;
inline constexpr std::uint32_t kWmDestroy = 0x0002;
inline constexpr std::uint32_t kWmClose = 0x0010;
inline constexpr std::uint32_t kWmInitDialog = 0x0110;
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmCommand = 0x0111;
inline constexpr std::uint32_t kWmSysCommand = 0x0112;
inline constexpr std::uint32_t kWmInitMenu = 0x0116;
inline constexpr std::uint32_t kWmMouseMove = 0x0200;
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmLButtonUp = 0x0202;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
inline constexpr std::uint32_t kWmMButtonDown = 0x0207;
inline constexpr std::uint32_t kWmMButtonUp = 0x0208;
inline constexpr std::uint32_t kWmMButtonDblClk = 0x0209;
inline constexpr std::uint32_t kWmUser = 0x0400;

// The keyboard and mouse messages: what a user's input arrives as.
inline constexpr bool IsInputMessage(std::uint32_t message) {
    return (message >= kWmKeyDown && message <= kWmKeyUp) ||
           (message >= kWmMouseMove && message <= kWmMButtonDblClk);
}

inline constexpr std::uintptr_t kVkEscape = 0x1B;
inline constexpr int kSwShowNormal = 1;
inline constexpr std::uintptr_t kMkShift = 0x0004;
inline constexpr std::uintptr_t kMkControl = 0x0008;

inline constexpr std::uint32_t kWsExDlgModalFrame = 0x0001;

// Menu entry flags and states.
inline constexpr std::uint32_t kMfString = 0x0000;
inline constexpr std::uint32_t kMfByCommand = 0x0000;
inline constexpr std::uint32_t kMfGrayed = 0x0001;
inline constexpr std::uint32_t kMfDisabled = 0x0002;
inline constexpr std::uint32_t kMfChecked = 0x0008;
inline constexpr std::uint32_t kMfPopup = 0x0010;
inline constexpr std::uint32_t kMftRadioCheck = 0x0200;  // checked shows as a radio mark
inline constexpr std::uint32_t kMfSeparator = 0x0800;
inline constexpr std::uint32_t kMfByPosition = 0x0400;
// The system's commands of a window's own menu, and the window styles that offer them.
inline constexpr std::uint16_t kScSize = 0xF000;
inline constexpr std::uint16_t kScMove = 0xF010;
inline constexpr std::uint16_t kScMinimize = 0xF020;
inline constexpr std::uint16_t kScMaximize = 0xF030;
inline constexpr std::uint16_t kScClose = 0xF060;
inline constexpr std::uint16_t kScRestore = 0xF120;
inline constexpr std::uint32_t kWsMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kWsMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kWsThickFrame = 0x00040000;
inline constexpr std::uint32_t kWsMaximize = 0x01000000;
inline constexpr std::uint32_t kWsMinimize = 0x20000000;
inline constexpr std::uint32_t kWsOverlappedWindow = 0x00CF0000;
// What GetMenuItemID answers for an entry that opens a submenu.
inline constexpr std::uint16_t kMenuIdSubmenu = 0xFFFF;

}  // namespace qm
