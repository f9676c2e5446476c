#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/window_handler.h"
#include "store/reg_data.h"

namespace qm {

class CMausexApp;

inline constexpr std::uint16_t IDM_POPUP_FIRST = 10;
inline constexpr int IDC_OPTIONS = 19;
inline constexpr int IDC_HELP = 20;

// The main window: the receiving end of the hook's private messages and of popup commands.
class CMausexDlg final : public WindowHandler {
public:
    CMausexDlg(Platform& platform, CMausexApp& app) : platform_(platform), app_(app) {}
    CMausexDlg(const CMausexDlg&) = delete;
    CMausexDlg& operator=(const CMausexDlg&) = delete;

    void SetWindow(Hwnd window) override { m_hWnd = window; }
    // The message map.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    bool OnInitDialog();
    void OnClose();
    void OnOption();
    void OnHelp();
    void SaveData();

    std::intptr_t OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnShowPopup(std::uintptr_t wParam, std::intptr_t lParam);
    void BuildPopupMenu(CRegData& reg, std::uint16_t button, Hwnd target, Hmenu popup,
                        std::uint16_t firstId);
    void CollectMenuStates(Hwnd target, MenuStateTable& table);
    // Nonzero when the command was a popup choice and has been posted to the target.
    bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);

    Hwnd m_hWnd = kNoWindow;
    bool m_bHookInstalled = false;
    CRegData* m_pTargetReg = nullptr;
    Hwnd m_hwndTarget = kNoWindow;
    std::uint16_t m_nTargetButton = 0;

private:
    void ClearTarget();

    Platform& platform_;
    CMausexApp& app_;
};

}  // namespace qm
