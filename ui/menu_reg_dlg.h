#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/window_handler.h"
#include "store/reg_list.h"
#include "ui/register_resolution.h"

namespace qm {

class CMausexDlg;

// The registration dialog's controls (dialogs.inc).
inline constexpr int IDC_APP_EDIT = 10;
inline constexpr int IDC_TITLE_EDIT = 11;
inline constexpr int IDC_REGISTER_MIDDLE = 12;
inline constexpr int IDC_REGISTER_RIGHT = 13;
inline constexpr int IDC_APP_SPIN = 14;
inline constexpr int IDC_TITLE_SPIN = 15;

// The registration dialog: a caught (or edited) menu command becomes an item of the
// application named in it. Runs modally from the main window, for one run.
class CMenuRegDlg final : public WindowHandler {
public:
    CMenuRegDlg(Platform& platform, CMausexDlg& parent, CRegList& store)
        : platform_(platform), parent_(parent), store_(store) {}
    CMenuRegDlg(const CMenuRegDlg&) = delete;
    CMenuRegDlg& operator=(const CMenuRegDlg&) = delete;

    // On the template "MenuRegDlg", owned by the main window, until the user closes it.
    int DoModal();

    void SetWindow(Hwnd window) override { m_hWnd = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    bool OnInitDialog();
    void OnClose();
    void OnHScroll(std::uint16_t nSBCode, Hwnd scrollBar);
    void OnAppSetFocus();
    void OnAppKillFocus();
    void OnTitleSetFocus();
    void OnTitleKillFocus();
    void Register(std::uint16_t nButton);
    // The main window's application selection changed while the dialog is open.
    void AdjustAppSplit(std::string_view comboText, int n, bool matched);

    Hwnd Item(int id) { return platform_.GetDlgItem(m_hWnd, id); }

    Hwnd m_hWnd = kNoWindow;
    std::int16_t m_bEditMode = 0;
    std::string m_strCaption;
    std::uint16_t m_nCommandID = 0;
    std::int16_t m_nEditIndex = 0;
    std::uint16_t m_nEditList = 0;
    std::int16_t m_nAppSelStart = 0;
    std::int16_t m_nAppSelEnd = -1;
    std::int16_t m_nTitleSelStart = 0;
    std::int16_t m_nTitleSelEnd = -1;

private:
    void SaveSelection(int editId, std::int16_t& start, std::int16_t& end);
    // The registration that the name now belongs to, none when the user declined.
    CRegData* ResolveRegistration(const AppResolution& resolution, const std::string& name);
    void EnterItem(CRegData& reg, std::uint16_t nButton, const std::string& title);
    int Ask(unsigned stringId);

    Platform& platform_;
    CMausexDlg& parent_;
    CRegList& store_;
};

}  // namespace qm
