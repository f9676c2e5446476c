#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace qm {

// A rectangle in screen coordinates; right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

inline constexpr std::uint32_t kSwpNoSize = 0x0001;
inline constexpr std::uint32_t kSwpNoZOrder = 0x0004;
inline constexpr std::uint32_t kSwpNoRedraw = 0x0008;

inline constexpr int kSwMinimize = 6;

// Where the program's own top-level windows are, and the parts of the screens they may use.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    // The outer rectangle, as the window is shown (of a minimised one, its icon's).
    virtual Rect GetWindowRect(Hwnd window) = 0;
    virtual bool IsIconic(Hwnd window) = 0;
    // Moves the top-left corner to (x, y); with kSwpNoSize the size is kept.
    virtual void SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) = 0;
    // The work area of every screen (the screen without the task bar and the like), the
    // primary screen first.
    virtual std::vector<Rect> GetWorkAreas() = 0;
};

}  // namespace qm
