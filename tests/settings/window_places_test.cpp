// Where a window without a place of its own goes: the first main window into a corner, the
// registration dialog next to the main window, both on the work area.
#include <gtest/gtest.h>

#include <vector>

#include "settings/window_places.h"

namespace qm::test {
namespace {

const Rect kScreen{0, 0, 1024, 738};  // 1024x768 less a task bar
const Rect kRightScreen{1024, 0, 2048, 768};

// Rect holds edges, not sizes, and right and bottom lie just past the window, so a width is simply
// right minus left.
Rect Sized(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// The corner is the bottom right of the first area in the list: 1024 - 400 = 624 and 738 - 300 =
// 438. With the right screen listed first it becomes 2048 - 400 = 1648 and 768 - 300 = 468, so the
// order of the areas decides, not their position. A window too large for the area starts at its
// top left instead of at negative coordinates.
TEST(WindowPlaces, FirstMainWindowGoesToThePrimaryCorner) {
    struct Case {
        const char* what;
        Rect window;
        std::vector<Rect> areas;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"one screen", Sized(100, 100, 400, 300), {kScreen}, Sized(624, 438, 400, 300)},
        {"primary first",
         Sized(100, 100, 400, 300),
         {kRightScreen, kScreen},
         Sized(1648, 468, 400, 300)},
        {"larger than the area", Sized(50, 50, 1200, 900), {kScreen}, Sized(0, 0, 1200, 900)},
        {"no area known", Sized(10, 20, 400, 300), {}, Sized(10, 20, 400, 300)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InCorner(c.window, c.areas), c.expected) << c.what;
    }
}

// The sides are tried in the order below, left, right, above. An owner at 200, 438 sized 700 by
// 300 rules out the first three: 738 + 200 passes the bottom, 200 - 300 is negative and 900 + 300
// passes 1024, so the dialog's top is 438 - 200 = 238.
TEST(WindowPlaces, DialogGoesNextToItsOwnerOnTheOwnersArea) {
    struct Case {
        const char* what;
        Rect owner;
        std::vector<Rect> areas;
        Rect expected;
    };
    // Its own position, 300, 300, comes back just in the case without areas; elsewhere only its
    // size counts.
    const Rect dialog = Sized(300, 300, 300, 200);
    const std::vector<Case> cases = {
        {"room below", Sized(100, 100, 400, 300), {kScreen}, Sized(100, 400, 300, 200)},
        {"owner in the bottom-right corner: left",
         Sized(624, 438, 400, 300),
         {kScreen},
         Sized(324, 438, 300, 200)},
        {"no room below or left: right",
         Sized(0, 438, 500, 300),
         {kScreen},
         Sized(500, 438, 300, 200)},
        {"no room below or beside: above",
         Sized(200, 438, 700, 300),
         {kScreen},
         Sized(200, 238, 300, 200)},
        {"owner on the second screen",
         Sized(1100, 100, 400, 300),
         {kScreen, kRightScreen},
         Sized(1100, 400, 300, 200)},
        {"owner larger than the area: least covered",
         Sized(0, 0, 1024, 738),
         {kScreen},
         Sized(0, 538, 300, 200)},
        {"no area known", Sized(100, 100, 400, 300), {}, dialog},
    };
    for (const Case& c : cases) {
        const Rect placed = NextToOwner(dialog, c.owner, c.areas);
        EXPECT_EQ(placed, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace qm::test
