#pragma once

#include "platform/popup_menus.h"

namespace qm {

// A popup menu that is destroyed when it goes out of scope.
class OwnedPopupMenu {
public:
    explicit OwnedPopupMenu(PopupMenus& popups)
        : popups_(popups), menu_(popups.CreatePopupMenu()) {}
    ~OwnedPopupMenu() {
        if (menu_ != 0) popups_.DestroyMenu(menu_);
    }
    OwnedPopupMenu(const OwnedPopupMenu&) = delete;
    OwnedPopupMenu& operator=(const OwnedPopupMenu&) = delete;

    Hmenu get() const { return menu_; }

private:
    PopupMenus& popups_;
    Hmenu menu_;
};

}  // namespace qm
