#pragma once

#include <cstdint>

#include "platform/dialog_controls.h"
#include "platform/feedback.h"
#include "platform/messaging.h"
#include "platform/window_handler.h"
#include "ui/emulation_setting.h"

namespace qm {

inline constexpr int IDC_EMULATION_COMBO = 11;

// The options dialog: the emulation mode chosen on a working copy, put in force by "終了" or
// the close command, dropped by "ｷｬﾝｾﾙ" and Escape.
class COptionDlg final : public WindowHandler {
public:
    COptionDlg(DialogControls& controls, Messaging& messages, Feedback& feedback,
               EmulationSetting& options, Hwnd parent)
        : options_(&options),
          newMode_(options.EmulationMode()),
          controls_(controls),
          messages_(messages),
          feedback_(feedback),
          parent_(parent) {}

    // Runs the dialog on the template OptionDlg.
    int DoModal() { return controls_.DoModal("OptionDlg", parent_, *this); }

    void SetWindow(Hwnd window) override { window_ = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    bool OnInitDialog();
    void OnSelChangeEmulation();
    void OnOK();
    void OnCancel();
    void OnClose() { OnOK(); }

private:
    Hwnd window_ = kNoWindow;
    EmulationSetting* options_;
    // The working copy.
    std::int16_t newMode_;
    DialogControls& controls_;
    Messaging& messages_;
    Feedback& feedback_;
    Hwnd parent_;
};

}  // namespace qm
