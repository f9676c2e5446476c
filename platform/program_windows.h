#pragma once

#include <string_view>

#include "platform/types.h"
#include "platform/window_handler.h"

namespace qm {

// The program's own windows.
class ProgramWindows {
public:
    virtual ~ProgramWindows() = default;
    // Made from a template by name; its handler is told its window, then receives
    // WM_INITDIALOG and every later message. 0 on failure.
    virtual Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) = 0;
    virtual void ShowWindow(Hwnd window, int showCommand) = 0;
    virtual void DestroyWindow(Hwnd window) = 0;
};

}  // namespace qm
