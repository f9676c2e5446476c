#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace qm {

// Feedback to the user: boxes, beeps, cursors.
class Feedback {
public:
    virtual ~Feedback() = default;
    virtual int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                           std::uint32_t style) = 0;
    virtual void MessageBeep(std::uint32_t type) = 0;
    virtual void SetCursor(SystemCursor cursor) = 0;
};

}  // namespace qm
