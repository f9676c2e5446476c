#pragma once

namespace qm {

// Resource numbers of the icon and the cursor (quikmn.rc).
inline constexpr int kIconProgram = 2;
// In the notification area while the popups are paused.
inline constexpr int kIconPaused = 3;
inline constexpr int kCursorNoDrop = 100;

}  // namespace qm
