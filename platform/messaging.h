#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qm {

// Messages to any window. SendMessage is synchronous, also into another application.
class Messaging {
public:
    virtual ~Messaging() = default;
    virtual std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    virtual bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
};

}  // namespace qm
