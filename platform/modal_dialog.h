#pragma once

#include <string_view>

#include "platform/types.h"
#include "platform/window_handler.h"

namespace qm {

// Dialogs that run in a modal loop of their own until they are ended.
class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;
    // Makes the dialog from its template, owned by `owner`, which is disabled meanwhile. The
    // handler is told its window, then gets WM_INITDIALOG and every later message; commands
    // it leaves alone are the dialog manager's (Escape and the close command give IDCANCEL,
    // Enter IDOK). Returns the result given to EndDialog, -1 when no dialog could be made.
    virtual int DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) = 0;
    // Ends the loop once the current message has been handled; the window is then destroyed.
    virtual void EndDialog(Hwnd dialog, int result) = 0;
};

}  // namespace qm
