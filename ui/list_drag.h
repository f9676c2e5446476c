#pragma once

#include <cstdint>

#include "platform/dialog_controls.h"
#include "platform/messaging.h"
#include "platform/pointer.h"
#include "platform/windowing.h"

namespace qm {

// The drag-to-reorder procedure in front of both item lists. A left-button drag inside a list
// posts UM_MOVE_ITEM (the rows from and to) to the main window before the list sees the release;
// meanwhile a mark shows where the row would go (after the row under the pointer when moving
// down, before it when moving up); outside the list the pointer shows the no-drop cursor, the
// mark goes and the list does not follow it.
class ListDragProc final : public SubclassProc {
public:
    ListDragProc(Messaging& messages, Pointer& pointer, Windowing& windows,
                 DialogControls& controls, Hwnd mainWindow)
        : messages_(messages),
          pointer_(pointer),
          windows_(windows),
          controls_(controls),
          mainWindow_(mainWindow) {}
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
    // Where the row would go now, by the list's selection once it has followed the pointer.
    void ShowMark(Hwnd list);
    // Back to idle: arrow cursor, no-drop cursor destroyed, the capture given back unless it
    // has gone elsewhere already.
    void EndDrag(bool releaseCapture);
    std::intptr_t PassOn(Hwnd list, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam);

    Messaging& messages_;
    Pointer& pointer_;
    Windowing& windows_;
    DialogControls& controls_;
    Hwnd mainWindow_;
    Hwnd marked_ = kNoWindow;  // the list that shows the mark
    // The drag state: only one mouse, and the list being dragged in holds it.
    std::uint16_t dragging_ = 0;
    std::int16_t dragFrom_ = -1;
    Hcursor noDropCursor_ = 0;
    WndProcRef oldListProc_ = 0;
};

}  // namespace qm
