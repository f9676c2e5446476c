// e2e-controls: what a person sees of the program's dialog controls, read from outside the
// program (the list box and combobox messages used here are marshalled across processes).
// Every answer is UTF-8 on stdout, one line per row; exit 1 when the thing asked for is not
// there.
#include <windows.h>

#include <cstdio>
#include <string>

#include "utf8_text.h"

namespace {

int Fail(const char* what) {
    std::printf("none %s\n", what);
    return 1;
}

HWND Control(const wchar_t* caption, const wchar_t* id) {
    HWND dialog = FindWindowW(nullptr, caption);
    return dialog ? GetDlgItem(dialog, _wtoi(id)) : nullptr;
}

// The centre of a rectangle given in the client coordinates of `window`, on the screen.
POINT ScreenCentre(HWND window, const RECT& r) {
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(window, &p);
    return p;
}

// "sel N", then per row: index, screen centre, text.
int ListRows(HWND list) {
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count < 0) return Fail("list");
    std::printf("sel %ld\n", static_cast<long>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
    for (LRESULT i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        const POINT c = ScreenCentre(list, r);
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got =
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(got));
        std::printf("%ld %ld %ld |%s\n", static_cast<long>(i), c.x, c.y, Utf8(text).c_str());
    }
    return 0;
}

// "sel N dropped D |text", then per entry: index, its centre in the open drop-down, text.
int ComboEntries(HWND combo) {
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (count < 0) return Fail("combobox");
    // Sent, not GetWindowText: that answers another process's control from its window record.
    wchar_t shown[256] = L"";
    SendMessageW(combo, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(shown));
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const LRESULT dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0);
    std::printf("sel %ld dropped %ld |%s\n", static_cast<long>(selected),
                static_cast<long>(dropped), Utf8(shown).c_str());
    RECT list{};
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    RECT field{};
    GetWindowRect(combo, &field);
    const LRESULT height = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = SendMessageW(combo, CB_GETTOPINDEX, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got =
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(got));
        // The list opens below the field, one border in.
        const long y = field.bottom + 1 + static_cast<long>((i - top) * height + height / 2);
        std::printf("%ld %ld %ld |%s\n", static_cast<long>(i), (list.left + list.right) / 2, y,
                    Utf8(text).c_str());
    }
    return 0;
}

// Per text control of the window: "ID fits|text", or "ID clipped W H in W H|text" with the size
// its text takes in the font FACE of POINTS at the display's DPI and the size the control has.
// Buttons' texts take one line, labels' may wrap. (A control's own font is a handle of its
// process, which GetObject here cannot read under Wine.)
int TextsFit(HWND window, const wchar_t* face, int points) {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    HFONT own = CreateFontIndirectW(&font);
    const HGDIOBJ old = SelectObject(dc, own);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = L"";
        GetClassNameW(child, name, 16);
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const bool button = lstrcmpiW(name, L"Button") == 0;
        const bool label = lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
        wchar_t text[512] = L"";
        SendMessageW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
        if ((!button && !label) || text[0] == 0) continue;
        const int id = GetDlgCtrlID(child);
        RECT have{};
        GetClientRect(child, &have);
        // A button's frame and focus rectangle take a few pixels on each side.
        const int inner = button ? have.right - 2 * GetSystemMetrics(SM_CXEDGE) - 2 : have.right;
        RECT need{0, 0, inner, 0};
        DrawTextW(dc, text, -1, &need,
                  DT_CALCRECT | DT_NOPREFIX | (button ? DT_SINGLELINE : DT_WORDBREAK));
        if (need.right <= inner && need.bottom <= have.bottom) {
            std::printf("%d fits|%s\n", id, Utf8(text).c_str());
        } else {
            std::printf("%d clipped %ld %ld in %ld %ld|%s\n", id, need.right, need.bottom,
                        have.right, have.bottom, Utf8(text).c_str());
        }
    }
    SelectObject(dc, old);
    DeleteObject(own);
    DeleteDC(dc);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Pixels, as X and xdotool count them, whatever the display's DPI: Wine scales the
    // coordinates of a program that is not DPI-aware.
    SetProcessDPIAware();
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (argc == 4 && (command == L"rect" || command == L"list" || command == L"combo")) {
        HWND control = Control(argv[2], argv[3]);
        if (!control) return Fail("control");
        if (command == L"list") return ListRows(control);
        if (command == L"combo") return ComboEntries(control);
        RECT r;
        GetWindowRect(control, &r);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (argc == 5 && command == L"fits") {
        HWND window = FindWindowW(nullptr, argv[2]);
        return window ? TextsFit(window, argv[3], _wtoi(argv[4])) : Fail("window");
    }
    std::fprintf(stderr,
                 "usage: e2e-controls rect|list|combo CAPTION ID | fits CAPTION FACE POINTS\n");
    return 2;
}
