// Capture mode: the menu registration button runs the registration dialog while the hook
// catches menu commands and the program's key watch catches key chords, and each caught one is
// put into the dialog.
#include "hook/hook_words.h"
#include "hook/private_messages.h"
#include "ui/capture_watchers.h"
#include "ui/mausex_dlg.h"
#include "ui/menu_reg_dlg.h"
#include "ui/scope_exit.h"

namespace qm {

void CMausexDlg::OnMenuRegister() {
    CMenuRegDlg dialog(platform_, platform_, platform_, platform_, platform_, lists_, store_,
                       options_, window_);
    TellRefusedToRegister();
    if (paused_) dialog.CatchNothingWhilePaused();
    regDialog_ = &dialog;
    SetCaptureMode(platform_.HookState(), true);
    ChordWatcher chords(platform_, platform_, platform_, window_);
    ForegroundNoter foregrounds(platform_, platform_, window_);
    chordWatcher_ = &chords;
    foregroundNoter_ = &foregrounds;
    WatchKeys(!paused_);
    const ScopeExit end([this] {
        WatchKeys(false);
        chordWatcher_ = nullptr;
        foregroundNoter_ = nullptr;
        SetCaptureMode(platform_.HookState(), false);
        regDialog_ = nullptr;
    });
    dialog.DoModal();
    TellRefusedRegistered();
}

void CMausexDlg::WatchKeys(bool on) {
    if (on && !keysWatched_ && chordWatcher_ != nullptr) {
        keysWatched_ = platform_.StartKeyWatch(*chordWatcher_);
    } else if (!on && keysWatched_) {
        platform_.StopKeyWatch();
        keysWatched_ = false;
    }
    if (on && !foregroundWatched_ && foregroundNoter_ != nullptr) {
        foregroundWatched_ = platform_.StartForegroundWatch(*foregroundNoter_);
    } else if (!on && foregroundWatched_) {
        platform_.StopForegroundWatch();
        foregroundWatched_ = false;
    }
}

std::intptr_t CMausexDlg::OnCaptureForeground(std::uintptr_t wParam) {
    if (regDialog_ == nullptr || !CaptureModeIsOn(platform_.HookState())) return 0;
    regDialog_->TakeForegroundWindow(static_cast<Hwnd>(wParam));
    return 0;
}

// Any process may post the message: only a chord the program could send is taken.
std::intptr_t CMausexDlg::OnChordCaptured(std::uintptr_t wParam, std::intptr_t lParam) {
    const KeyChord chord = UnpackChord(lParam);
    if (regDialog_ == nullptr || !CaptureModeIsOn(platform_.HookState()) || !IsKeyChord(chord)) {
        return 0;
    }
    regDialog_->TakeCaughtChord(static_cast<Hwnd>(wParam), chord);
    return 0;
}

std::intptr_t CMausexDlg::OnMenuCaptured(std::uintptr_t wParam, std::intptr_t lParam) {
    // A command caught just before a capture run ended may arrive after it, even while the
    // dialog runs again for editing.
    if (regDialog_ == nullptr || !CaptureModeIsOn(platform_.HookState())) return 0;
    const auto window = static_cast<Hwnd>(wParam);
    // The program's own windows are no application to register.
    if (platform_.BelongsToThisProgram(window)) return 0;
    regDialog_->TakeCaughtCommand(window, UnpackMenuCaptured(lParam));
    return 0;
}

}  // namespace qm
