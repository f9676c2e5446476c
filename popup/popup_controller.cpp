#include "popup/popup_controller.h"

#include <new>

#include "hook/hook_words.h"
#include "hook/private_messages.h"
#include "platform/messages.h"
#include "popup/chord_keys.h"
#include "popup/owned_popup_menu.h"
#include "popup/popup_menu.h"
#include "popup/target_lookup.h"

namespace qm {

// While a popup is shown; on every way out the popup flags are cleared and nothing is left
// pending, or every later click would be handed to a popup that is gone.
class PopupController::ShowingScope {
public:
    explicit ShowingScope(PopupController& controller) : controller_(controller) {
        controller_.showing_ = true;
    }
    ~ShowingScope() {
        // What the program said of this popup says nothing of a flag set after it.
        NotePopupEnded(controller_.State());
        controller_.ClearTarget();
        controller_.showing_ = false;
    }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

private:
    PopupController& controller_;
};

bool PopupController::IsTheHooksQuery(Hwnd window, std::uint16_t serial) const {
    return IsQueryUnderWay(State(), window, serial);
}

std::intptr_t PopupController::OnQueryButton(const CRegList& store, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
    const Hwnd window = wParam;
    const auto [code, serial] = UnpackQueryButton(lParam);
    if (showing_ || !IsTheHooksQuery(window, serial)) return 0;
    if (targetReg_ != nullptr) {
        if (targetSerial_ == serial) return 0;
        // Its query was answered after the hook had stopped waiting: no popup message comes.
        ClearTarget();
    }
    const std::optional<PopupTarget> target = FindPopupTarget(windows_, store, window, code);
    // The lookup may take a while; on Win32 the hook stops waiting after a bound.
    if (!target || !IsTheHooksQuery(window, serial)) return 0;
    targetReg_ = target->reg;
    targetWindow_ = target->window;
    targetButton_ = target->button;
    targetSerial_ = serial;
    targetPoint_ = popups_.GetCursorPos();
    return 1;
}

void PopupController::OnShowPopup(Hwnd owner) {
    // A popup message without a pending target (or during a popup) was not the hook's.
    if (targetReg_ == nullptr || showing_) return;
    const Point at = targetPoint_;
    const OwnedPopupMenu popup(popups_);
    const ShowingScope showing(*this);
    if (popup.get() == 0) return;
    try {
        targetStates_ = BuildPopupMenu(targets_, popups_, *targetReg_, targetButton_, targetWindow_,
                                       popup.get(), IDM_POPUP_FIRST);
        NotePopupShown(State(), at);
        popups_.TrackPopupMenu(popup.get(), 0, at, owner);
    } catch (const std::bad_alloc&) {
        // Not reported; what matters is that no target is left pending.
    }
}

bool PopupController::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
    if ((lParam & 0xFFFF) != 0 || targetReg_ == nullptr || targetWindow_ == kNoWindow ||
        targetButton_ == 0) {
        return false;
    }
    const CItemArray& list = targetReg_->GetItemList(targetButton_);
    const int index = static_cast<int>(wParam & 0xFFFF) - IDM_POPUP_FIRST;
    if (index < 0 || index >= list.GetSize()) return false;
    const CItemData* item = list.GetAt(index);
    if (item->IsKindOf(CKeyData::kClass)) {
        const std::vector<std::uint16_t> held = keys_.HeldModifierKeys();
        const std::vector<KeyEvent> events =
            ChordKeyEvents(static_cast<const CKeyData*>(item)->m_chord, held);
        if (!keys_.SendKeys(targetWindow_, events)) feedback_.MessageBeep(0);
        return true;
    }
    messages_.PostMessage(targetWindow_, MessageForCommand(targetStates_, item->GetID()),
                          item->GetID(), 0);
    return true;
}

void PopupController::ClearTarget() {
    targetReg_ = nullptr;
    targetWindow_ = kNoWindow;
    targetButton_ = 0;
    targetSerial_ = 0;
    targetPoint_ = {};
    targetStates_.clear();
}

}  // namespace qm
