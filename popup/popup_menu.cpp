#include "popup/popup_menu.h"

#include "hook/menu_states.h"
#include "platform/messages.h"
#include "store/chord_names.h"

namespace qm {

std::uint32_t MessageForCommand(const MenuStateTable& states, std::uint16_t id) {
    const auto found = states.find(id);
    const bool windowMenu = found != states.end() && (found->second & kStateInWindowMenu);
    return windowMenu ? kWmSysCommand : kWmCommand;
}

MenuStateTable BuildPopupMenu(TargetMenus& targets, PopupMenus& popups, const CRegData& reg,
                              std::uint16_t button, Hwnd target, Hmenu popup,
                              std::uint16_t firstId) {
    const CItemArray& list = reg.GetItemList(button);
    MenuStateTable states;
    const bool known = targets.CollectMenuStates(target, states);
    for (int i = 0; i < list.GetSize(); ++i) {
        const CItemData* item = list.GetAt(i);
        if (item->IsKindOf(CKeyData::kClass)) {
            // After a tab, as a menu shows an accelerator; the keys need no state of the target.
            const auto& key = static_cast<const CKeyData&>(*item);
            popups.AppendMenu(popup, kMfString, static_cast<std::uint16_t>(firstId + i),
                              key.m_strTitle + "\t" + ChordName(key.m_chord));
            continue;
        }
        if (!item->IsKindOf(CMenuData::kClass)) {
            popups.AppendMenu(popup, kMfSeparator, 0, {});
            continue;
        }
        popups.AppendMenu(popup, kMfString, static_cast<std::uint16_t>(firstId + i),
                          *item->GetTitle());
        // An application that did not tell its states may have disabled any command: none is
        // offered, rather than one it would refuse.
        if (!known) {
            popups.EnableMenuItem(popup, i, kMfByPosition | kMfGrayed);
            continue;
        }
        const auto found = states.find(item->GetID());
        if (found == states.end()) continue;
        const std::uint16_t state = found->second;
        if (state & kMfChecked) {
            popups.CheckMenuItem(popup, i, kMfByPosition | kMfChecked | (state & kMftRadioCheck));
        }
        if (state & kMfDisabled) popups.EnableMenuItem(popup, i, kMfByPosition | kMfDisabled);
        if (state & kMfGrayed) popups.EnableMenuItem(popup, i, kMfByPosition | kMfGrayed);
    }
    return states;
}

}  // namespace qm
