#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/window_handler.h"

namespace qm {

class CMausexApp;

inline constexpr int IDC_ABOUT_HELP = 11;

// The About dialog: the program's icon, name and version; "ヘルプ" opens the help file's
// index and ends the dialog.
class CAboutDlg final : public WindowHandler {
public:
    CAboutDlg(CMausexApp& app, Hwnd parent) : app_(app), parent_(parent) {}

    // Runs the dialog on the template AboutDlg.
    int DoModal();

    void SetWindow(Hwnd window) override { m_hWnd = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    void OnAboutHelp();

    Hwnd m_hWnd = kNoWindow;

private:
    CMausexApp& app_;
    Hwnd parent_;
};

}  // namespace qm
