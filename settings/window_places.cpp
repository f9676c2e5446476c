#include "settings/window_places.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

long long Overlap(const Rect& a, const Rect& b) {
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// `window` at its size moved to (left, top), then into `area` as far as it fits there.
Rect MovedInto(const Rect& window, int left, int top, const Rect& area) {
    const int x = std::max(area.left, std::min(left, area.right - Width(window)));
    const int y = std::max(area.top, std::min(top, area.bottom - Height(window)));
    return {x, y, x + Width(window), y + Height(window)};
}

// The work area holding most of `window`; the primary one when none holds any of it.
const Rect& AreaOf(const Rect& window, std::span<const Rect> workAreas) {
    const Rect* best = &workAreas.front();
    for (const Rect& area : workAreas) {
        if (Overlap(window, area) > Overlap(window, *best)) best = &area;
    }
    return *best;
}

}  // namespace

Rect InCorner(const Rect& window, std::span<const Rect> workAreas) {
    if (workAreas.empty()) return window;
    const Rect& area = workAreas.front();
    return MovedInto(window, area.right - Width(window), area.bottom - Height(window), area);
}

Rect NextToOwner(const Rect& window, const Rect& owner, std::span<const Rect> workAreas) {
    if (workAreas.empty()) return window;
    const Rect& area = AreaOf(owner, workAreas);
    const std::array<Rect, 4> places{
        MovedInto(window, owner.left, owner.bottom, area),
        MovedInto(window, owner.left - Width(window), owner.top, area),
        MovedInto(window, owner.right, owner.top, area),
        MovedInto(window, owner.left, owner.top - Height(window), area),
    };
    return *std::min_element(places.begin(), places.end(), [&](const Rect& a, const Rect& b) {
        return Overlap(a, owner) < Overlap(b, owner);
    });
}

}  // namespace qm
