// e2e-probe: the end-to-end tests' eyes inside Wine. It reads what a person would see: window
// captions and places, an edit control's text, a menu's states and the open popup's entries.
// Menus are read inside their own process through the hook DLL, as the program itself does.
// Every answer is one line of UTF-8 on stdout; exit 1 when the thing asked for is not there.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hook/dll/hook_dll.h"

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Caption(HWND window) {
    wchar_t buffer[512];
    const int n = GetWindowTextW(window, buffer, 512);
    return std::wstring(buffer, n > 0 ? n : 0);
}

HWND Window(const wchar_t* caption) { return FindWindowW(nullptr, caption); }

HWND FirstChild(HWND parent, const wchar_t* className) {
    return FindWindowExW(parent, nullptr, className, nullptr);
}

HWND OpenPopup() {
    for (HWND w = FindWindowW(L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (IsWindowVisible(w)) return w;
    }
    return nullptr;
}

int Fail(const char* what) {
    std::printf("none %s\n", what);
    return 1;
}

void PrintEntries(const std::vector<QmMenuEntry>& entries) {
    for (const QmMenuEntry& e : entries) {
        std::printf("%u %ld %ld %s%s%s|%s\n", e.id, (e.rect.left + e.rect.right) / 2,
                    (e.rect.top + e.rect.bottom) / 2, (e.flags & MF_SEPARATOR) ? "separator " : "",
                    (e.flags & MF_CHECKED) ? "checked " : "", (e.flags & MF_GRAYED) ? "grayed " : "",
                    Utf8(e.text).c_str());
    }
}

}  // namespace

// Wide arguments, so that a Japanese caption arrives whole in any locale.
int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 3) {  // the window's outer rectangle
        HWND w = Window(argv[2]);
        RECT r;
        if (!w || !GetWindowRect(w, &r)) return Fail("window");
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (command == L"client" && argc == 3) {  // the client area of the window's edit control
        HWND w = Window(argv[2]);
        HWND edit = w ? FirstChild(w, L"Edit") : nullptr;
        RECT r;
        if (!edit || !GetWindowRect(edit, &r)) return Fail("edit");
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        return 0;
    }
    if (command == L"edit-text" && argc == 3) {
        HWND w = Window(argv[2]);
        HWND edit = w ? FirstChild(w, L"Edit") : nullptr;
        if (!edit) return Fail("edit");
        std::wstring text(65536, L'\0');
        const LRESULT n = SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(n));
        std::printf("%s\n", Utf8(text).c_str());
        return 0;
    }
    if (command == L"menu-states" && argc == 3) {  // also tells that the hook runs there
        HWND w = Window(argv[2]);
        std::vector<QmMenuState> states(8192);
        const int n = w ? QmReadMenuStates(w, states.data(), static_cast<int>(states.size()), 1000) : -1;
        if (n < 0) return Fail("answer");
        for (int i = 0; i < n; ++i) std::printf("%u %u\n", states[i].id, states[i].state);
        return 0;
    }
    // The open popup: its place, then per entry its identifier, the screen centre, states, text.
    if (command == L"popup") {
        HWND popup = OpenPopup();
        if (!popup) return Fail("popup");
        RECT r;
        GetWindowRect(popup, &r);
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        std::vector<QmMenuEntry> entries(256);
        const int n = QmReadMenuEntries(popup, menu, entries.data(), static_cast<int>(entries.size()), 1000);
        if (n < 0) return Fail("answer");
        entries.resize(static_cast<std::size_t>(n));
        std::printf("at %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
        PrintEntries(entries);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: e2e-probe window|client|edit-text|menu-states CAPTION | popup\n");
    return 2;
}
