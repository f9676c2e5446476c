#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog_controls.h"
#include "platform/feedback.h"
#include "platform/window_handler.h"
#include "res/control_ids.h"

namespace qm {

// The About dialog: the program's icon, name and version; "ヘルプ" opens the help file's
// index and ends the dialog.
class CAboutDlg final : public WindowHandler {
public:
    CAboutDlg(DialogControls& controls, Feedback& feedback, Hwnd parent,
              const std::string& helpPath)
        : controls_(controls), feedback_(feedback), parent_(parent), helpPath_(helpPath) {}

    // Runs the dialog on the template AboutDlg.
    int DoModal() { return controls_.DoModal("AboutDlg", parent_, *this); }

    void SetWindow(Hwnd window) override { window_ = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    void OnAboutHelp();

private:
    std::intptr_t Dispatch(std::uint32_t message, std::uintptr_t wParam, bool& handled);

    Hwnd window_ = kNoWindow;
    DialogControls& controls_;
    Feedback& feedback_;
    Hwnd parent_;
    const std::string& helpPath_;
};

}  // namespace qm
