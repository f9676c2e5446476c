// e2e-slow-menus CAPTION MS: an application slow to bring its menus up to date. Its menu bar's
// one drop-down holds 101 "Ready" and 102 "Not now", which it keeps greyed; each time the
// drop-down is about to open it takes MS milliseconds first. A command that reaches it is
// added to its caption (" - did 102"), where the tests read it from outside.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr UINT kReady = 101;
constexpr UINT kNotNow = 102;
DWORD g_slowMs = 0;
std::wstring g_caption;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITMENUPOPUP:
            Sleep(g_slowMs);
            EnableMenuItem(reinterpret_cast<HMENU>(wParam), kNotNow, MF_BYCOMMAND | MF_GRAYED);
            return 0;
        case WM_COMMAND:
            g_caption += L" - did " + std::to_wstring(LOWORD(wParam));
            SetWindowTextW(window, g_caption.c_str());
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 3) return 2;
    g_caption = argv[1];
    g_slowMs = static_cast<DWORD>(_wtoi(argv[2]));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"QuikmnSlowMenus";
    RegisterClassW(&windowClass);
    const HMENU commands = CreatePopupMenu();
    AppendMenuW(commands, MF_STRING, kReady, L"Ready");
    AppendMenuW(commands, MF_STRING | MF_GRAYED, kNotNow, L"Not now");
    const HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(commands), L"Commands");
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, g_caption.c_str(), WS_OVERLAPPEDWINDOW, 400,
                        300, 400, 300, nullptr, bar, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
