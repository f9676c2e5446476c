#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"
#include "platform/windowing.h"
#include "store/reg_list.h"

namespace qm {

// The application a popup is for: its registration, top-level window and button.
struct PopupTarget {
    const CRegData* reg = nullptr;
    Hwnd window = kNoWindow;
    std::uint16_t button = 0;
};

// The index of the registration for a top-level window: its caption looked up, and only when
// no registration matches it the program file of the window's process. Running out of memory
// throws std::bad_alloc.
std::optional<int> FindRegistration(Windowing& windows, const CRegList& store, Hwnd topLevel);

// Whether a press of `button` in `pressed` belongs to a registered application with items for
// that button. Skips the program's own windows and dialog-frame windows and looks the
// top-level caption up, and only when no registration matches it the program file of the
// window's process. Running out of memory throws std::bad_alloc.
std::optional<PopupTarget> FindPopupTarget(Windowing& windows, const CRegList& store, Hwnd pressed,
                                           std::uint16_t button);

}  // namespace qm
