#pragma once

#include <cstdint>
#include <vector>

#include "platform/rect.h"
#include "platform/types.h"

namespace qm {

inline constexpr std::uint32_t kSwpNoSize = 0x0001;
inline constexpr std::uint32_t kSwpNoZOrder = 0x0004;
inline constexpr std::uint32_t kSwpNoRedraw = 0x0008;

inline constexpr int kSwMinimize = 6;

// Placing the program's own top-level windows on the parts of the screens they may use.
// (Their rectangles and minimised state are read through MouseCapture and IconPainting.)
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    // Moves the top-left corner to (x, y); with kSwpNoSize the size is kept.
    virtual void SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) = 0;
    // The work area of every screen (the screen without the task bar and the like), the
    // primary screen first.
    virtual std::vector<Rect> GetWorkAreas() = 0;
};

}  // namespace qm
