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

}  // namespace

int wmain(int argc, wchar_t** argv) {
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
    std::fprintf(stderr, "usage: e2e-controls rect|list|combo CAPTION ID\n");
    return 2;
}
