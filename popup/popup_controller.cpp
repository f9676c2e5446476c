#include "popup/popup_controller.h"

#include <new>

#include "platform/messages.h"
#include "popup/owned_popup_menu.h"
#include "popup/popup_menu.h"
#include "popup/target_lookup.h"

namespace qm {

// While a popup is shown; on every way out the popup flags are cleared and nothing is left
// pending, or every later click would be handed to a popup that is gone.
class PopupController::ShowingScope {
public:
    explicit ShowingScope(PopupController& controller) : controller_(controller) {
        controller_.m_bShowing = true;
    }
    ~ShowingScope() {
        controller_.state_.g_bPopupActive.store(0);
        controller_.state_.g_bPopupJustOpened.store(0);
        controller_.ClearTarget();
        controller_.m_bShowing = false;
    }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

private:
    PopupController& controller_;
};

bool PopupController::IsTheHooksQuery(Hwnd window, std::uint16_t serial) const {
    return window != kNoWindow && state_.g_hwndQuery.load() == window &&
           state_.g_nQuerySerial.load() == serial;
}

std::intptr_t PopupController::OnQueryButton(const CRegList& store, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
    const Hwnd window = wParam;
    const auto bits = static_cast<std::uint32_t>(lParam);
    const auto code = static_cast<std::uint16_t>(bits & 0xFFFF);
    const auto serial = static_cast<std::uint16_t>(bits >> 16);
    if (m_bShowing || !IsTheHooksQuery(window, serial)) return 0;
    if (m_pTargetReg != nullptr) {
        if (m_nTargetSerial == serial) return 0;
        // Its query was answered after the hook had stopped waiting: no popup message comes.
        ClearTarget();
    }
    const std::optional<PopupTarget> target = FindPopupTarget(windows_, store, window, code);
    // The lookup may take a while; on Win32 the hook stops waiting after a bound.
    if (!target || !IsTheHooksQuery(window, serial)) return 0;
    m_pTargetReg = target->reg;
    m_hwndTarget = target->window;
    m_nTargetButton = target->button;
    m_nTargetSerial = serial;
    m_ptTarget = popups_.GetCursorPos();
    return 1;
}

void PopupController::OnShowPopup(Hwnd owner) {
    // A popup message without a pending target (or during a popup) was not the hook's.
    if (m_pTargetReg == nullptr || m_bShowing) return;
    const Point at = m_ptTarget;
    const OwnedPopupMenu popup(popups_);
    const ShowingScope showing(*this);
    if (popup.get() == 0) return;
    try {
        BuildPopupMenu(targets_, popups_, *m_pTargetReg, m_nTargetButton, m_hwndTarget, popup.get(),
                       IDM_POPUP_FIRST);
        state_.g_bPopupJustOpened.store(1);
        state_.g_ptPopup.store(PackPoint(at));
        state_.g_bPopupActive.store(1);
        popups_.TrackPopupMenu(popup.get(), 0, at, owner);
    } catch (const std::bad_alloc&) {
        // Not reported; what matters is that no target is left pending.
    }
}

bool PopupController::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
    if ((lParam & 0xFFFF) != 0 || m_pTargetReg == nullptr || m_hwndTarget == kNoWindow ||
        m_nTargetButton == 0) {
        return false;
    }
    const CItemArray& list = m_pTargetReg->GetItemList(m_nTargetButton);
    const int index = static_cast<int>(wParam & 0xFFFF) - IDM_POPUP_FIRST;
    if (index < 0 || index >= list.GetSize()) return false;
    messages_.PostMessage(m_hwndTarget, kWmCommand, list.GetAt(index)->GetID(), 0);
    return true;
}

void PopupController::ClearTarget() {
    m_pTargetReg = nullptr;
    m_hwndTarget = kNoWindow;
    m_nTargetButton = 0;
    m_nTargetSerial = 0;
    m_ptTarget = {};
}

}  // namespace qm
