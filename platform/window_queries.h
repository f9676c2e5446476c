#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace qm {

// What the program may ask about any window. A handle that no longer exists answers 0, false
// or the empty caption.
class WindowQueries {
public:
    virtual ~WindowQueries() = default;
    virtual bool BelongsToThisProgram(Hwnd window) = 0;
    virtual std::uint32_t GetExStyle(Hwnd window) = 0;
    // The parent of a child window or the owner of an owned one; 0 at the top.
    virtual Hwnd GetParent(Hwnd window) = 0;
    // The caption, cut to at most `maxBytes` bytes without splitting a CP932 character.
    virtual std::string GetWindowText(Hwnd window, std::size_t maxBytes) = 0;
    // The file name, without its folder, of the program whose process made the window
    // ("notepad.exe"); empty when it cannot be read or has no CP932 spelling. Read once per
    // process, not on every call.
    virtual std::string GetProgramFile(Hwnd window) = 0;
};

}  // namespace qm
