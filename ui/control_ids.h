#pragma once

#include "res/control_ids.h"
#include "text/button_codes.h"

namespace qm {

// The main window's controls are named in res/; a list's identifier is its button code, which
// the lists' handlers hand to the store as it is.
static_assert(QM_MAIN_MIDDLE_LIST == kMiddleButton && QM_MAIN_RIGHT_LIST == kRightButton);

// The notification-area icon's menu, beyond the popup's identifiers (10 and on).
inline constexpr int IDM_NOTIFY_SHOW = 40001;
inline constexpr int IDM_NOTIFY_PAUSE = 40002;
inline constexpr int IDM_NOTIFY_EXIT = 40003;

}  // namespace qm
