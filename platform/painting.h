#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

using Hicon = std::uintptr_t;
using Hdc = std::uintptr_t;

// Icons, and a window that draws its own while it is minimised.
class Painting {
public:
    virtual ~Painting() = default;
    // 0 when it cannot be loaded.
    virtual Hicon LoadIcon(int id) = 0;
    virtual void DestroyIcon(Hicon icon) = 0;
    // The icon the system shows for the window elsewhere (taskbar, task switcher); nothing
    // where the platform has no such place.
    virtual void SetWindowIcon(Hwnd window, Hicon icon) = 0;
    virtual Hdc BeginPaint(Hwnd window) = 0;
    virtual void EndPaint(Hwnd window, Hdc dc) = 0;
    virtual void SetMapMode(Hdc dc, int mode) = 0;
    virtual void DrawIcon(Hdc dc, int x, int y, Hicon icon) = 0;
};

}  // namespace qm
