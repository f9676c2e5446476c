#pragma once

#include <cstdint>

#include "app/option_data.h"
#include "platform/platform.h"
#include "platform/window_handler.h"

namespace qm {

class CMausexApp;

inline constexpr int IDC_EMULATION_COMBO = 11;

// The options dialog: the emulation mode chosen on a working copy, put in force by "終了" or
// the close command, dropped by "ｷｬﾝｾﾙ" and Escape.
class COptionDlg final : public WindowHandler {
public:
    COptionDlg(CMausexApp& app, Hwnd parent);

    // Runs the dialog on the template OptionDlg.
    int DoModal();

    void SetWindow(Hwnd window) override { m_hWnd = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    bool OnInitDialog();
    void OnSelChangeEmulation();
    void OnOK();
    void OnCancel();
    void OnClose() { OnOK(); }

    Hwnd m_hWnd = kNoWindow;
    COptionData* m_pOptions;
    COptionData m_newOptions;

private:
    CMausexApp& app_;
    Platform& platform_;
    Hwnd parent_;
};

}  // namespace qm
