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
            g_bDragging = 1;
            break;
        case kWmMouseMove:
            if (g_bDragging == 0) break;
            // The list has not seen this move yet: its selection is the row the press chose.
            if (g_nDragFrom == -1) {
                g_nDragFrom =
                    static_cast<std::int16_t>(messages_.SendMessage(list, kLbGetCurSel, 0, 0));
            }
            if (InsideList(list, lParam)) {
                pointer_.SetCursor(SystemCursor::kSizeNs);
                break;
            }
            if (g_hNoDropCursor == 0) g_hNoDropCursor = pointer_.LoadCursorResource(kCursorNoDrop);
            pointer_.SetLoadedCursor(g_hNoDropCursor);
            return 0;  // the list must not follow the pointer out here
        case kWmLButtonUp:
            if (g_bDragging == 0) break;
            if (InsideList(list, lParam)) {
                const auto to = static_cast<int>(messages_.SendMessage(list, kLbGetCurSel, 0, 0));
                messages_.PostMessage(mainWindow_, kUmMoveItem, list, PackMove(g_nDragFrom, to));
            }
            EndDrag(true);
            break;
        case kWmCaptureChanged:
            // Taken away in mid-drag (a message box, another application): no move. The list
            // taking it again itself, as it does on the press, is no loss.
            if (g_bDragging != 0 && static_cast<Hwnd>(lParam) != list) EndDrag(false);
            break;
        default: break;
    }
    return PassOn(list, message, wParam, lParam);
}

bool ListDragProc::InsideList(Hwnd list, std::intptr_t lParam) {
    const Point screen =
        windows_.ClientToScreen(list, UnpackPoint(static_cast<std::uint32_t>(lParam)));
    return PtInRect(windows_.GetWindowRect(list), screen);
}

void ListDragProc::EndDrag(bool releaseCapture) {
    if (g_bDragging == 0) return;
    // Idle before the capture goes, so that the WM_CAPTURECHANGED this sends finds no drag.
    g_bDragging = 0;
    g_nDragFrom = -1;
    pointer_.SetCursor(SystemCursor::kArrow);
    if (releaseCapture) pointer_.ReleaseCapture();
    if (g_hNoDropCursor != 0) {
        pointer_.DestroyCursor(g_hNoDropCursor);
        g_hNoDropCursor = 0;
    }
}

std::intptr_t ListDragProc::PassOn(Hwnd list, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    return messages_.CallWindowProc(g_lpfnOldListProc, list, message, wParam, lParam);
}

void CMausexDlg::SubclassLists() {
    auto proc = std::make_unique<ListDragProc>(platform_, platform_, platform_, m_hWnd);
    for (const int id : {IDC_RIGHT_LIST, IDC_MIDDLE_LIST}) {
        const WndProcRef previous =
            platform_.SubclassWindow(platform_.GetDlgItem(m_hWnd, id), *proc);
        if (previous != 0) proc->g_lpfnOldListProc = previous;
    }
    m_lpfnListProc = std::move(proc);
}

void CMausexDlg::RestoreListProcs() {
    if (!m_lpfnListProc) return;
    for (const int id : {IDC_RIGHT_LIST, IDC_MIDDLE_LIST}) {
        platform_.RestoreWindowProc(platform_.GetDlgItem(m_hWnd, id),
                                    m_lpfnListProc->g_lpfnOldListProc);
    }
    m_lpfnListProc.reset();
}

std::intptr_t CMausexDlg::OnMoveItem(std::uintptr_t wParam, std::intptr_t lParam) {
    const auto from = static_cast<std::int16_t>(lParam & 0xFFFF);
    const auto to = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    lists_.MoveItem(static_cast<Hwnd>(wParam), from, to);
    return 0;
}

}  // namespace qm
