#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace qm {

// The program's own popup menus. TrackPopupMenu returns when the popup has closed; the chosen
// entry's WM_COMMAND (lParam 0) has reached the owner by then.
class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    virtual Hmenu CreatePopupMenu() = 0;
    virtual void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                            std::string_view text) = 0;
    virtual void CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) = 0;
    virtual void EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) = 0;
    virtual void TrackPopupMenu(Hmenu menu, std::uint32_t flags, Point at, Hwnd owner) = 0;
    // Where the pointer is now, in the coordinates TrackPopupMenu takes: the program's own,
    // which are the screen's pixels however the application under the pointer is scaled.
    virtual Point GetCursorPos() = 0;
    virtual void DestroyMenu(Hmenu menu) = 0;
};

}  // namespace qm
