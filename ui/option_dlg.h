#pragma once

#include <cstdint>

#include "platform/dialog_controls.h"
#include "platform/feedback.h"
#include "platform/messaging.h"
#include "platform/window_handler.h"
#include "platform/windowing.h"
#include "res/control_ids.h"
#include "ui/logon_setting.h"
#include "ui/option_settings.h"

namespace qm {

// The options dialog: the emulation mode and the start at logon chosen and the programs never
// hooked edited on a working copy, put in force by "終了" or the close command, dropped by
// "ｷｬﾝｾﾙ" and Escape. The check box shows what the system holds when the dialog opens.
class COptionDlg final : public WindowHandler {
public:
    COptionDlg(DialogControls& controls, Windowing& windows, Messaging& messages,
               Feedback& feedback, OptionSettings& options, LogonSetting& logon, Hwnd parent)
        : options_(&options),
          newMode_(options.EmulationMode()),
          logon_(logon),
          controls_(controls),
          windows_(windows),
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
    std::intptr_t Dispatch(std::uint32_t message, std::uintptr_t wParam, bool& handled);
    bool StartAtLogonChecked();

    Hwnd window_ = kNoWindow;
    OptionSettings* options_;
    // The working copy.
    std::int16_t newMode_;
    LogonSetting& logon_;
    bool startedAtLogon_ = false;
    DialogControls& controls_;
    Windowing& windows_;
    Messaging& messages_;
    Feedback& feedback_;
    Hwnd parent_;
};

}  // namespace qm
