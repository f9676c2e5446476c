// How the main window's combobox and lists show what does not fit or is under way: a dropped
// list as wide as its longest entry, and the mark where a dragged row would go.
#include <algorithm>
#include <string>

#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

// The border of the dropped list and the room its text keeps from it, on each side.
constexpr int kDroppedPadding = 8;
constexpr int kMarkThickness = 2;

RECT MarkRect(HWND list, int row, bool below) {
    RECT item{};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        return {};
    }
    const LONG y = below ? item.bottom : item.top;
    return {item.left, y - kMarkThickness / 2, item.right, y + kMarkThickness / 2};
}

}  // namespace

void Win32Platform::FitDroppedWidth(Hwnd combo) {
    const HWND hwnd = reinterpret_cast<HWND>(combo);
    const HDC dc = GetDC(hwnd);
    if (dc == nullptr) return;
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    const auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length <= 0) continue;
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
        SIZE size{};
        if (GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &size)) {
            widest = std::max(widest, size.cx);
        }
    }
    SelectObject(dc, font);
    ReleaseDC(hwnd, dc);
    const int width =
        static_cast<int>(widest) + 2 * kDroppedPadding + GetSystemMetrics(SM_CXVSCROLL);
    SendMessageW(hwnd, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

// Drawn over the rows and taken away by drawing them again: the list paints itself as usual.
void Win32Platform::ShowInsertMark(Hwnd list, int row, bool below) {
    const HWND hwnd = reinterpret_cast<HWND>(list);
    if (markList_ != nullptr && IsWindow(markList_)) {
        InvalidateRect(markList_, &markRect_, TRUE);
        UpdateWindow(markList_);
    }
    markList_ = nullptr;
    if (row < 0) return;
    const RECT mark = MarkRect(hwnd, row, below);
    if (IsRectEmpty(&mark)) return;
    const HDC dc = GetDC(hwnd);
    if (dc == nullptr) return;
    PatBlt(dc, mark.left, mark.top, mark.right - mark.left, mark.bottom - mark.top, BLACKNESS);
    ReleaseDC(hwnd, dc);
    markList_ = hwnd;
    markRect_ = mark;
}

}  // namespace qm::win32
