#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

using Hcursor = std::uintptr_t;

// The mouse pointer: the window that holds it and the shape it shows. The window that held
// the capture is sent WM_CAPTURECHANGED whenever it is set or released, lParam the new holder:
// also when a window sets it again on itself.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void SetCapture(Hwnd window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual Hwnd GetCapture() = 0;

    virtual void SetCursor(SystemCursor cursor) = 0;
    // The program's own cursor resources, loaded and destroyed by the caller; 0 when it cannot
    // be loaded.
    virtual Hcursor LoadCursorResource(int id) = 0;
    virtual void SetLoadedCursor(Hcursor cursor) = 0;
    virtual void DestroyCursor(Hcursor cursor) = 0;
};

}  // namespace qm
