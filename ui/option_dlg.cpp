#include "ui/option_dlg.h"

#include <new>

#include "app/mausex_app.h"
#include "platform/control_messages.h"
#include "res/string_table.h"
#include "ui/message_box.h"

namespace qm {

namespace {

constexpr StringId kModeRows[] = {kIdsEmulationNone, kIdsEmulationShift, kIdsEmulationCtrl};

}  // namespace

COptionDlg::COptionDlg(CMausexApp& app, Hwnd parent)
    : m_pOptions(&app.m_options), app_(app), platform_(app.m_platform), parent_(parent) {
    m_newOptions.m_nMButEmulation = m_pOptions->m_nMButEmulation;
}

int COptionDlg::DoModal() { return platform_.DoModal("OptionDlg", parent_, *this); }

std::intptr_t COptionDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t, bool& handled) {
    handled = true;
    switch (message) {
        case kWmInitDialog:
            return OnInitDialog();
        case kWmClose:
            OnClose();
            return 0;
        case kWmCommand: {
            const int id = static_cast<int>(wParam & 0xFFFF);
            if (id == IDC_EMULATION_COMBO && (wParam >> 16) == kCbnSelChange) {
                OnSelChangeEmulation();
            } else if (id == kIdOk) {
                OnOK();
            } else if (id == kIdCancel) {
                OnCancel();
            } else {
                handled = false;
            }
            return 0;
        }
        default:
            handled = false;
            return 0;
    }
}

bool COptionDlg::OnInitDialog() {
    try {
        for (StringId row : kModeRows) {
            if (platform_.SendDlgItemText(m_hWnd, IDC_EMULATION_COMBO, kCbAddString, 0,
                                          LoadStringCp932(row)) == kCbErrSpace) {
                throw std::bad_alloc();
            }
        }
        // A mode that only an edited settings file can hold selects nothing.
        const std::int16_t mode = m_pOptions->m_nMButEmulation;
        if (mode >= 0 && mode < static_cast<std::int16_t>(std::size(kModeRows))) {
            platform_.SendDlgItemMessage(m_hWnd, IDC_EMULATION_COMBO, kCbSetCurSel,
                                         static_cast<std::uintptr_t>(mode), 0);
        }
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
    }
    return true;
}

void COptionDlg::OnSelChangeEmulation() {
    const std::intptr_t row =
        platform_.SendDlgItemMessage(m_hWnd, IDC_EMULATION_COMBO, kCbGetCurSel, 0, 0);
    if (row >= 0) m_newOptions.m_nMButEmulation = static_cast<std::int16_t>(row);
}

void COptionDlg::OnOK() {
    app_.SetEmulationMode(m_newOptions.m_nMButEmulation);
    platform_.EndDialog(m_hWnd, kIdOk);
}

void COptionDlg::OnCancel() { platform_.EndDialog(m_hWnd, kIdCancel); }

}  // namespace qm
