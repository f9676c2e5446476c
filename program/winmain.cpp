// QUIKMN.EXE: starts the application object on the Win32 platform and runs its message loop.
#include "win32/windows_api.h"

#include "app/mausex_app.h"
#include "ui/mausex_dlg.h"
#include "win32/cp932_text.h"
#include "win32/win32_file_system.h"
#include "win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    qm::win32::Win32Platform platform(instance);
    qm::CMausexApp app(platform, qm::win32::Win32FileSystem());
    // The C runtime gives SW_SHOWDEFAULT when whoever started the program asked for nothing;
    // shown, that is a normal window, and the program decides on a normal start.
    app.SetShowCommand(showCommand == SW_SHOWDEFAULT ? SW_SHOWNORMAL : showCommand);

    const std::string programPath = qm::win32::WideToPath(qm::win32::ModuleFileName());
    if (!app.InitInstance(programPath, qm::PathText::kUtf8)) return -1;

    const HWND main = reinterpret_cast<HWND>(app.MainWindow() ? app.MainWindow()->Window() : 0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (main != nullptr && IsDialogMessageW(main, &msg)) continue;
        if (platform.IsDialogMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return app.ExitInstance();
}
