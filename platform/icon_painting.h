#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

using Hicon = std::uintptr_t;
using Hdc = std::uintptr_t;

// A window that draws its own icon while it is minimised.
class IconPainting {
public:
    virtual ~IconPainting() = default;
    // 0 when it cannot be loaded.
    virtual Hicon LoadIcon(int id) = 0;
    virtual void DestroyIcon(Hicon icon) = 0;
    // The icon the system shows for the window elsewhere (taskbar, task switcher); nothing
    // where the platform has no such place.
    virtual void SetWindowIcon(Hwnd window, Hicon icon) = 0;
    virtual bool IsIconic(Hwnd window) = 0;
    virtual Hdc BeginPaint(Hwnd window) = 0;
    virtual void EndPaint(Hwnd window, Hdc dc) = 0;
    virtual void SetMapMode(Hdc dc, int mode) = 0;
    virtual void DrawIcon(Hdc dc, int x, int y, Hicon icon) = 0;
    // The default window procedure, for what a handler leaves to it.
    virtual std::intptr_t DefWindowProc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) = 0;
};

}  // namespace qm
