#pragma once

#include "platform/types.h"

namespace qm {

class KeyboardFocus {
public:
    virtual ~KeyboardFocus() = default;
    // The window that loses the focus and the one that gets it are told so.
    virtual void SetFocus(Hwnd window) = 0;
    // The program's top-level window becomes the active one in front, as after the user has
    // worked in another application.
    virtual void BringToFront(Hwnd window) = 0;
};

}  // namespace qm
