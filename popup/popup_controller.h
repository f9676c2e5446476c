#pragma once

#include <cstdint>

#include "platform/feedback.h"
#include "platform/key_input.h"
#include "platform/message_hook.h"
#include "platform/messaging.h"
#include "platform/popup_menus.h"
#include "platform/target_menus.h"
#include "platform/windowing.h"
#include "store/reg_list.h"

namespace qm {

// The main window's side of a click: the hook's query makes a target pending, the popup
// message shows that target's items, and the chosen one is posted to the target, or for a
// key item typed into it. The pending
// target lives from an accepted query until the end of the popup shown for it.
class PopupController {
public:
    PopupController(Windowing& windows, Messaging& messages, TargetMenus& targets,
                    PopupMenus& popups, KeyInput& keys, Feedback& feedback, MessageHook& hook)
        : windows_(windows),
          messages_(messages),
          targets_(targets),
          popups_(popups),
          keys_(keys),
          feedback_(feedback),
          hook_(hook) {}
    PopupController(const PopupController&) = delete;
    PopupController& operator=(const PopupController&) = delete;

    // UM_QUERY_BUTTON: 1 when a target is now pending. Throws std::bad_alloc with nothing
    // pending when the lookup runs out of memory.
    std::intptr_t OnQueryButton(const CRegList& store, std::uintptr_t wParam, std::intptr_t lParam);
    // UM_SHOW_POPUP: tracks the pending target's popup with `owner` as its owner, where the
    // pointer was at the query; afterwards nothing is pending and the hook's popup flags are 0,
    // however it ended.
    void OnShowPopup(Hwnd owner);
    // True when the command was a popup choice and has been posted (or typed) to the target; a
    // chord the target could not be given is told with a beep.
    bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);

    bool TargetPending() const { return targetReg_ != nullptr; }
    // From the popup message until its popup has ended: the hook's popup flag is ours.
    bool Showing() const { return showing_; }
    // The registration is about to be destroyed: a target of it pending is dropped.
    void ForgetRegistration(const CRegData* reg) {
        if (targetReg_ == reg) ClearTarget();
    }

private:
    class ShowingScope;

    // The query under way in the hook is this one: not one that the hook has given up on, nor
    // one sent by anybody else (either would leave a target that no popup ever clears).
    bool IsTheHooksQuery(Hwnd window, std::uint16_t serial) const;
    void ClearTarget();

    Windowing& windows_;
    Messaging& messages_;
    TargetMenus& targets_;
    PopupMenus& popups_;
    KeyInput& keys_;
    Feedback& feedback_;
    // The hook's words are looked up at each use: they move into the shared section when the
    // program gets it later than its start.
    SharedHookState& State() const { return hook_.HookState(); }

    MessageHook& hook_;
    bool showing_ = false;
    const CRegData* targetReg_ = nullptr;
    Hwnd targetWindow_ = kNoWindow;
    std::uint16_t targetButton_ = 0;
    std::uint16_t targetSerial_ = 0;
    // In the program's own coordinates: the hook's point is in those of the application, which
    // differ when Windows scales an application that is not DPI-aware.
    Point targetPoint_;
    // As the popup read them: where each command is, for the message that carries it.
    MenuStateTable targetStates_;
};

}  // namespace qm
