#pragma once

#include <cstdint>

#include "platform/messaging.h"
#include "platform/pointer.h"
#include "platform/windowing.h"

namespace qm {

// The drag-to-reorder procedure in front of both item lists. A left-button drag inside a list
// posts UM_MOVE_ITEM (the rows from and to) to the main window before the list sees the release;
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

    bool Dragging() const { return dragging_ != 0; }
    // The row the drag started from; -1 until the first move of a drag.
    std::int16_t DragFrom() const { return dragFrom_; }
    // The lists' own procedure, the same for both (one class).
    WndProcRef OldListProc() const { return oldListProc_; }
    void SetOldListProc(WndProcRef proc) { oldListProc_ = proc; }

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
    // The drag state: only one mouse, and the list being dragged in holds it.
    std::uint16_t dragging_ = 0;
    std::int16_t dragFrom_ = -1;
    Hcursor noDropCursor_ = 0;
    WndProcRef oldListProc_ = 0;
};

}  // namespace qm
