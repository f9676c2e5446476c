#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/types.h"

namespace qm {

// Reading a menu bar where it lives: in the simulation directly, on Win32 inside the owning
// process (the hook DLL), since menus cannot be read across processes there.
class MenuAccess {
public:
    virtual ~MenuAccess() = default;
    virtual Hmenu GetMenu(Hwnd window) = 0;
    virtual Hmenu GetSubMenu(Hmenu menu, int position) = 0;
    virtual int GetMenuItemCount(Hmenu menu) = 0;
    // 0 for a separator, kMenuIdSubmenu for an entry that opens a submenu (a command may bear
    // that identifier too: GetSubMenu tells them apart).
    virtual std::uint16_t GetMenuItemID(Hmenu menu, int position) = 0;
    virtual std::uint32_t GetMenuState(Hmenu menu, std::uint16_t id, std::uint32_t flags) = 0;
    // The window's own menu (the system menu: restore, minimise, close, what the application
    // added), 0 for none; and the window's style, which decides what of it the system offers.
    virtual Hmenu GetSystemMenu(Hwnd window) = 0;
    virtual std::uint32_t GetWindowStyle(Hwnd window) = 0;
};

}  // namespace qm
