#pragma once

#include <cstdint>

#include "app/mausex_app.h"
#include "platform/platform.h"
#include "store/reg_data.h"

namespace qm {

inline constexpr std::uint16_t IDM_POPUP_FIRST = 10;

// The main window: the receiving end of the hook's private messages and of popup commands.
class CMausexDlg {
public:
    CMausexDlg(Platform& platform, CMausexApp& app) : platform_(platform), app_(app) {}
    CMausexDlg(const CMausexDlg&) = delete;
    CMausexDlg& operator=(const CMausexDlg&) = delete;

    // The message map. `handled` false sends the message on to the default processing.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled);

    std::intptr_t OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnShowPopup(std::uintptr_t wParam, std::intptr_t lParam);
    void BuildPopupMenu(CRegData& reg, std::uint16_t button, Hwnd target, Hmenu popup,
                        std::uint16_t firstId);
    void CollectMenuStates(Hwnd target, MenuStateTable& table);
    // Nonzero when the command was a popup choice and has been posted to the target.
    bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);

    Hwnd m_hWnd = kNoWindow;
    CRegData* m_pTargetReg = nullptr;
    Hwnd m_hwndTarget = kNoWindow;
    std::uint16_t m_nTargetButton = 0;

private:
    void ClearTarget();

    Platform& platform_;
    CMausexApp& app_;
};

}  // namespace qm
