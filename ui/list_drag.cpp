#include "ui/list_drag.h"

#include "hook/private_messages.h"
#include "platform/control_messages.h"
#include "res/resource_ids.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"

namespace qm {

std::intptr_t ListDragProc::Call(Hwnd list, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    switch (message) {
        case kWmLButtonDown:
            pointer_.SetCursor(SystemCursor::kSizeNs);
            pointer_.SetCapture(list);
            dragging_ = 1;
            break;
        case kWmMouseMove:
            if (dragging_ == 0) break;
            // The list has not seen this move yet: its selection is the row the press chose.
            if (dragFrom_ == -1) {
                dragFrom_ =
                    static_cast<std::int16_t>(messages_.SendMessage(list, kLbGetCurSel, 0, 0));
            }
            if (InsideList(list, lParam)) {
                pointer_.SetCursor(SystemCursor::kSizeNs);
                const std::intptr_t result = PassOn(list, message, wParam, lParam);
                ShowMark(list);
                return result;
            }
            if (marked_ != kNoWindow) controls_.ShowInsertMark(list, -1, false);
            marked_ = kNoWindow;
            if (noDropCursor_ == 0) noDropCursor_ = pointer_.LoadCursorResource(kCursorNoDrop);
            pointer_.SetLoadedCursor(noDropCursor_);
            return 0;  // the list must not follow the pointer out here
        case kWmLButtonUp:
            if (dragging_ == 0) break;
            if (InsideList(list, lParam)) {
                const auto to = static_cast<int>(messages_.SendMessage(list, kLbGetCurSel, 0, 0));
                messages_.PostMessage(mainWindow_, kUmMoveItem, list, PackMoveItem(dragFrom_, to));
            }
            EndDrag(true);
            break;
        case kWmCaptureChanged:
            // Taken away in mid-drag (a message box, another application): no move. The list
            // taking it again itself, as it does on the press, is no loss.
            if (dragging_ != 0 && static_cast<Hwnd>(lParam) != list) EndDrag(false);
            break;
        default: break;
    }
    return PassOn(list, message, wParam, lParam);
}

void ListDragProc::ShowMark(Hwnd list) {
    const auto to = static_cast<int>(messages_.SendMessage(list, kLbGetCurSel, 0, 0));
    const bool moves = to >= 0 && dragFrom_ >= 0 && to != dragFrom_;
    if (!moves && marked_ == kNoWindow) return;
    controls_.ShowInsertMark(list, moves ? to : -1, to > dragFrom_);
    marked_ = moves ? list : kNoWindow;
}

bool ListDragProc::InsideList(Hwnd list, std::intptr_t lParam) {
    const Point screen =
        windows_.ClientToScreen(list, UnpackPoint(static_cast<std::uint32_t>(lParam)));
    return PtInRect(windows_.GetWindowRect(list), screen);
}

void ListDragProc::EndDrag(bool releaseCapture) {
    if (dragging_ == 0) return;
    // Idle before the capture goes, so that the WM_CAPTURECHANGED this sends finds no drag.
    dragging_ = 0;
    dragFrom_ = -1;
    if (marked_ != kNoWindow) controls_.ShowInsertMark(marked_, -1, false);
    marked_ = kNoWindow;
    pointer_.SetCursor(SystemCursor::kArrow);
    if (releaseCapture) pointer_.ReleaseCapture();
    if (noDropCursor_ != 0) {
        pointer_.DestroyCursor(noDropCursor_);
        noDropCursor_ = 0;
    }
}

std::intptr_t ListDragProc::PassOn(Hwnd list, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    return messages_.CallWindowProc(oldListProc_, list, message, wParam, lParam);
}

void CMausexDlg::SubclassLists() {
    auto proc = std::make_unique<ListDragProc>(platform_, platform_, platform_, platform_, window_);
    for (const int id : {QM_MAIN_RIGHT_LIST, QM_MAIN_MIDDLE_LIST}) {
        const WndProcRef previous =
            platform_.SubclassWindow(platform_.GetDlgItem(window_, id), *proc);
        if (previous != 0) proc->SetOldListProc(previous);
    }
    listDrag_ = std::move(proc);
}

void CMausexDlg::RestoreListProcs() {
    if (!listDrag_) return;
    for (const int id : {QM_MAIN_RIGHT_LIST, QM_MAIN_MIDDLE_LIST}) {
        platform_.RestoreWindowProc(platform_.GetDlgItem(window_, id), listDrag_->OldListProc());
    }
    listDrag_.reset();
}

std::intptr_t CMausexDlg::OnMoveItem(std::uintptr_t wParam, std::intptr_t lParam) {
    const MoveItemParam rows = UnpackMoveItem(lParam);
    lists_.MoveItem(static_cast<Hwnd>(wParam), rows.from, rows.to);
    return 0;
}

}  // namespace qm
