#pragma once

#include <span>

#include "platform/rect.h"

namespace qm {

// Where windows go that have no place of their own yet, always inside a work area as far as
// they fit. With no work area known a window stays as it is.

// The bottom-right corner of the primary work area: the window a user opens first covers as
// little as it can of the application the user means to click.
Rect InCorner(const Rect& window, std::span<const Rect> workAreas);

// Next to `owner` on the owner's work area, where it covers the least of the owner: below,
// left, right or above it, in that order of choice, so that it keeps off the menu bars at the
// top of the applications around.
Rect NextToOwner(const Rect& window, const Rect& owner, std::span<const Rect> workAreas);

}  // namespace qm
