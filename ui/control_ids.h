#pragma once

#include "store/button_codes.h"

namespace qm {

// The main window's controls (dialogs.inc). The two lists carry the button codes.
inline constexpr int IDC_APP_COMBO = 10;
inline constexpr int IDC_MIDDLE_LIST = kMiddleButton;
inline constexpr int IDC_RIGHT_LIST = kRightButton;
inline constexpr int IDC_MENU_REGISTER = 13;
inline constexpr int IDC_DELETE_ITEM = 14;
inline constexpr int IDC_DELETE_ALL = 15;
inline constexpr int IDC_EDIT_ITEM = 16;
inline constexpr int IDC_SAVE_DATA = 17;
inline constexpr int IDC_SEPARATOR = 18;
inline constexpr int IDC_OPTIONS = 19;
inline constexpr int IDC_HELP = 20;

// The notification-area icon's menu, beyond the popup's identifiers (10 and on).
inline constexpr int IDM_NOTIFY_SHOW = 40001;
inline constexpr int IDM_NOTIFY_PAUSE = 40002;
inline constexpr int IDM_NOTIFY_EXIT = 40003;

}  // namespace qm
