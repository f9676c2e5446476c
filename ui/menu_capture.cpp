// Capture mode: the menu registration button runs the registration dialog while the hook
// catches menu commands, and each caught command is put into the dialog.
#include "hook/private_messages.h"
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
    platform_.HookState().g_bCaptureMode = 1;
    const ScopeExit end([this] {
        platform_.HookState().g_bCaptureMode = 0;
        regDialog_ = nullptr;
    });
    dialog.DoModal();
    TellRefusedRegistered();
}

std::intptr_t CMausexDlg::OnMenuCaptured(std::uintptr_t wParam, std::intptr_t lParam) {
    // A command caught just before a capture run ended may arrive after it, even while the
    // dialog runs again for editing.
    if (regDialog_ == nullptr || platform_.HookState().g_bCaptureMode == 0) return 0;
    const auto window = static_cast<Hwnd>(wParam);
    // The program's own windows are no application to register.
    if (platform_.BelongsToThisProgram(window)) return 0;
    regDialog_->TakeCaughtCommand(window, UnpackMenuCaptured(lParam));
    return 0;
}

}  // namespace qm
