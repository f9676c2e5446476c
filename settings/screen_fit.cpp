/*
 * Leaves a window alone while enough of its top edge shows on some work area, and otherwise moves
 * it into the nearest one. Reachability is tried on all areas first, so a window that is partly
 * off screen is not moved needlessly. Only then are the gaps compared and the two axes clamped
 * separately.
 */
#include "settings/screen_fit.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

// How much of the top edge must show for the window to be grabbed and moved.
constexpr int kGrip = 24;

bool TopEdgeReachable(const Rect& window, const Rect& area) {
    // Negative when the two do not meet sideways. A window narrower than kGrip has to show its
    // whole width instead.
    const int overlap = std::min(window.right, area.right) - std::max(window.left, area.left);
    return window.top >= area.top && window.top <= area.bottom - kGrip &&
           overlap >= std::min(kGrip, Width(window));
}

long long Distance(int low, int high, int areaLow, int areaHigh) {
    // Widened before subtracting, so that far-apart coordinates cannot overflow an int. The range
    // 2000 to 2300 is 80 away from 0 to 1920.
    if (high <= areaLow) return static_cast<long long>(areaLow) - high;
    if (low >= areaHigh) return static_cast<long long>(low) - areaHigh;
    return 0;
}

long long DistanceSquared(const Rect& window, const Rect& area) {
    const long long dx = Distance(window.left, window.right, area.left, area.right);
    const long long dy = Distance(window.top, window.bottom, area.top, area.bottom);
    return dx * dx + dy * dy;
}

// The edge that puts [low, low + size) inside [areaLow, areaHigh), or at areaLow if too big.
int ClampEdge(int low, int size, int areaLow, int areaHigh) {
    // The outer max decides for a window that is too big: size 1000 in 0 to 800 gives 0, not -200.
    return std::max(areaLow, std::min(low, areaHigh - size));
}

}  // namespace

Rect FitOnScreen(const Rect& window, std::span<const Rect> workAreas) {
    if (workAreas.empty()) return window;
    if (std::any_of(workAreas.begin(), workAreas.end(),
                    [&](const Rect& area) { return TopEdgeReachable(window, area); })) {
        return window;
    }
    const Rect* nearest = &workAreas.front();
    long long best = std::numeric_limits<long long>::max();
    for (const Rect& area : workAreas) {
        const long long distance = DistanceSquared(window, area);
        // On a tie the earlier area stays chosen.
        if (distance < best) {
            best = distance;
            nearest = &area;
        }
    }
    const int left = ClampEdge(window.left, Width(window), nearest->left, nearest->right);
    const int top = ClampEdge(window.top, Height(window), nearest->top, nearest->bottom);
    return {left, top, left + Width(window), top + Height(window)};
}

}  // namespace qm
