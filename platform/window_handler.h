#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

// The message map of a window the core owns; the backend's window procedure calls it.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    // Called once the window exists, before any message reaches WindowProc.
    virtual void SetWindow(Hwnd window) = 0;
    // `handled` false leaves the message to the default processing.
    virtual std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam, bool& handled) = 0;
};

}  // namespace qm
