#pragma once

namespace qm {

// Resource numbers of the icon and the cursor (quikmn.rc).
inline constexpr int kIconProgram = 2;
inline constexpr int kCursorNoDrop = 100;

}  // namespace qm
