#include "ui/option_dlg.h"

#include <new>

#include "platform/control_messages.h"
#include "platform/messages.h"
#include "platform/shared_program_list.h"
#include "res/string_table.h"
#include "ui/message_box.h"

namespace qm {

namespace {

// The position is the stored mode: row 0 is none, 1 is Shift and 2 is Ctrl. Reordering the rows
// would change the meaning of modes already saved.
constexpr StringId kModeRows[] = {kIdsEmulationNone, kIdsEmulationShift, kIdsEmulationCtrl};

}  // namespace

std::intptr_t COptionDlg::WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t,
                                     bool& handled) {
    return DispatchTellingMemoryErrors(feedback_, window_, handled,
                                       [&] { return Dispatch(message, wParam, handled); });
}

std::intptr_t COptionDlg::Dispatch(std::uint32_t message, std::uintptr_t wParam, bool& handled) {
    handled = true;
    switch (message) {
        case kWmInitDialog: return OnInitDialog();
        case kWmClose: OnClose(); return 0;
        case kWmCommand: {
            const int id = static_cast<int>(wParam & 0xFFFF);
            if (id == QM_OPTION_EMULATION_COMBO && (wParam >> 16) == kCbnSelChange) {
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
        default: handled = false; return 0;
    }
}

bool COptionDlg::OnInitDialog() {
    const Hwnd combo = controls_.GetDlgItem(window_, QM_OPTION_EMULATION_COMBO);
    // Memory running out while the controls are filled is told here, and the dialog still opens
    // with the check box set below.
    try {
        for (StringId row : kModeRows) {
            if (controls_.SendTextMessage(combo, kCbAddString, 0, LoadStringCp932(row)) ==
                kCbErrSpace) {
                throw std::bad_alloc();
            }
        }
        // A mode that only an edited settings file can hold selects nothing.
        const std::int16_t mode = options_->EmulationMode();
        // With three rows, mode 3 fails this test and no row is selected. newMode_ still holds 3,
        // so OnOK stores it again unless the user picks a row.
        if (mode >= 0 && mode < static_cast<std::int16_t>(std::size(kModeRows))) {
            messages_.SendMessage(combo, kCbSetCurSel, static_cast<std::uintptr_t>(mode), 0);
        }
        windows_.SetWindowText(controls_.GetDlgItem(window_, QM_OPTION_EXCLUDE_EDIT),
                               options_->ExcludedPrograms());
    } catch (const std::bad_alloc&) {
        // Caught here, so that the dialog still opens, on what it could fill; told without an
        // owner, as the dialog is not shown yet.
        ShowMessage(feedback_, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
    }
    // Remembered so that OnOK can tell whether the user changed the box.
    startedAtLogon_ = logon_.StartsAtLogon();
    messages_.SendMessage(controls_.GetDlgItem(window_, QM_OPTION_START_AT_LOGON), kBmSetCheck,
                          startedAtLogon_ ? kBstChecked : kBstUnchecked, 0);
    return true;
}

bool COptionDlg::StartAtLogonChecked() {
    return messages_.SendMessage(controls_.GetDlgItem(window_, QM_OPTION_START_AT_LOGON),
                                 kBmGetCheck, 0, 0) == static_cast<std::intptr_t>(kBstChecked);
}

void COptionDlg::OnSelChangeEmulation() {
    const std::intptr_t row = messages_.SendMessage(
        controls_.GetDlgItem(window_, QM_OPTION_EMULATION_COMBO), kCbGetCurSel, 0, 0);
    // A negative row means no selection and leaves the working copy as it was.
    if (row >= 0) newMode_ = static_cast<std::int16_t>(row);
}

void COptionDlg::OnOK() {
    // One byte more than a list may hold tells a list too long.
    const std::string excluded = windows_.GetWindowText(
        controls_.GetDlgItem(window_, QM_OPTION_EXCLUDE_EDIT), SharedProgramList::kMaxBytes + 1);
    if (excluded.size() > SharedProgramList::kMaxBytes) {
        feedback_.MessageBeep(0);
        ShowMessage(feedback_, window_, kIdsExcludeListTooLongToSet, kErrorBoxStyle);
        return;
    }
    options_->SetEmulationMode(newMode_);
    options_->SetExcludedPrograms(excluded);
    const bool start = StartAtLogonChecked();
    if (start != startedAtLogon_ && !logon_.SetStartAtLogon(start)) {
        ShowMessage(feedback_, window_, kIdsLogonRunFailed, kErrorBoxStyle);
    }
    controls_.EndDialog(window_, kIdOk);
}

// Nothing needs undoing, since the setters are called only in OnOK.
void COptionDlg::OnCancel() { controls_.EndDialog(window_, kIdCancel); }

}  // namespace qm
