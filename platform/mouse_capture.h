#pragma once

#include "platform/rect.h"
#include "platform/types.h"

namespace qm {

// The mouse held by one window, and where windows lie on the screen. The window that held the
// capture is sent WM_CAPTURECHANGED whenever it is set or released, lParam the new holder:
// also when a window sets it again on itself.
class MouseCapture {
public:
    virtual ~MouseCapture() = default;
    virtual void SetCapture(Hwnd window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual Hwnd GetCapture() = 0;
    // The outer rectangle in screen coordinates, border and scroll bars included.
    virtual Rect GetWindowRect(Hwnd window) = 0;
    virtual Point ClientToScreen(Hwnd window, Point client) = 0;
};

}  // namespace qm
