#pragma once

#include <span>

#include "platform/rect.h"

namespace qm {

// `window` as it is when a user can reach its top edge on one of the work areas; otherwise
// moved, at its size, into the nearest work area as far as it fits there. With no work area
// known it stays as it is.
Rect FitOnScreen(const Rect& window, std::span<const Rect> workAreas);

}  // namespace qm
