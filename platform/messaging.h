#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

// The window procedure a window had before it was subclassed; 0 is none.
using WndProcRef = std::uintptr_t;

// A procedure put in front of a window's own: it sees every message first.
class SubclassProc {
public:
    virtual ~SubclassProc() = default;
    virtual std::intptr_t Call(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) = 0;
};

// Messages to any window, and the procedures that receive them. SendMessage is synchronous,
// also into another application.
class Messaging {
public:
    virtual ~Messaging() = default;
    virtual std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    virtual bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // The default window procedure, for what a handler leaves to it.
    virtual std::intptr_t DefWindowProc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) = 0;
    // Installs `proc` as the window's procedure; the one it replaces, or 0 on failure.
    virtual WndProcRef SubclassWindow(Hwnd window, SubclassProc& proc) = 0;
    virtual void RestoreWindowProc(Hwnd window, WndProcRef previous) = 0;
    virtual std::intptr_t CallWindowProc(WndProcRef proc, Hwnd window, std::uint32_t message,
                                         std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

}  // namespace qm
