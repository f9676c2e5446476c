#pragma once

#include <cstdint>

#include "platform/messaging.h"
#include "platform/pointer.h"
#include "platform/windowing.h"

namespace qm {

// The drag-to-reorder procedure in front of both item lists. A left-button drag inside a list
// posts UM_MOVE_ITEM (from | to << 16) to the main window before the list sees the release;
// outside the list the pointer shows the no-drop cursor and the list does not follow it.
class ListDragProc final : public SubclassProc {
public:
    ListDragProc(Messaging& messages, Pointer& pointer, Windowing& windows, Hwnd mainWindow)
        : messages_(messages), pointer_(pointer), windows_(windows), mainWindow_(mainWindow) {}
    ListDragProc(const ListDragProc&) = delete;
    ListDragProc& operator=(const ListDragProc&) = delete;
    ~ListDragProc() override { EndDrag(true); }

    std::intptr_t Call(Hwnd list, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam) override;

    // The drag state: only one mouse, and the list being dragged in holds it.
    std::uint16_t g_bDragging = 0;
    std::int16_t g_nDragFrom = -1;
    Hcursor g_hNoDropCursor = 0;
    // The lists' own procedure, the same for both (one class).
    WndProcRef g_lpfnOldListProc = 0;

private:
    bool InsideList(Hwnd list, std::intptr_t lParam);
    // Back to idle: arrow cursor, no-drop cursor destroyed, the capture given back unless it
    // has gone elsewhere already.
    void EndDrag(bool releaseCapture);
    std::intptr_t PassOn(Hwnd list, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam);

    Messaging& messages_;
    Pointer& pointer_;
    Windowing& windows_;
    Hwnd mainWindow_;
};

// UM_MOVE_ITEM's lParam: the from row in the low word, the to row in the high word, each a
// signed 16-bit number, -1 for none.
inline std::intptr_t PackMove(int from, int to) {
    return static_cast<std::intptr_t>(
        static_cast<std::uint16_t>(from) |
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(to)) << 16));
}

}  // namespace qm
