// The popup of a pending target's items, and the dispatch of the chosen one.
#include <new>

#include "hook/shared_state.h"
#include "app/mausex_app.h"
#include "ui/mausex_dlg.h"

namespace qm {

std::intptr_t CMausexDlg::OnShowPopup(std::uintptr_t, std::intptr_t lParam) {
    SharedHookState& state = platform_.HookState();
    // A popup message without a pending target (or during a popup) was not the hook's.
    if (m_pTargetReg == nullptr || state.g_bPopupActive.load() != 0) return 0;
    const Point at = UnpackPoint(static_cast<std::uint32_t>(lParam));
    const Hmenu popup = platform_.CreatePopupMenu();
    // The target is dropped here too: OnQueryButton refuses a press while one is pending, so a
    // target left behind would block later popups.
    if (popup == 0) {
        ClearTarget();
        return 0;
    }
    try {
        BuildPopupMenu(*m_pTargetReg, m_nTargetButton, m_hwndTarget, popup, IDM_POPUP_FIRST);
        // Set before tracking starts, because FilterRetrieved reads g_bPopupActive for messages
        // retrieved meanwhile to decide whether their input belongs to the popup.
        state.g_bPopupJustOpened.store(1);
        state.g_ptPopup.store(PackPoint(at));
        state.g_bPopupActive.store(1);
        platform_.TrackPopupMenu(popup, 0, at, m_hWnd);
    } catch (const std::bad_alloc&) {
        // Not reported; what matters is that no target is left pending.
    }
    // Reached after tracking ends and after a failed allocation alike. The target has to last
    // until TrackPopupMenu returns, since OnCommand needs it to dispatch a choice.
    state.g_bPopupActive.store(0);
    state.g_bPopupJustOpened.store(0);
    ClearTarget();
    platform_.DestroyMenu(popup);
    return 0;
}

// Each list row becomes one popup row, separators included, so row i of the list is also position
// i of the popup and the by-position calls can reuse the index.
void CMausexDlg::BuildPopupMenu(CRegData& reg, std::uint16_t button, Hwnd target, Hmenu popup,
                                std::uint16_t firstId) {
    const CItemArray& list = reg.GetItemList(button);
    // WM_INITMENU lets the target bring its menu up to date, as before opening it, so that the
    // states collected next are current.
    platform_.SendMessage(target, kWmInitMenu, platform_.GetMenu(target), 0);
    MenuStateTable states;
    CollectMenuStates(target, states);
    for (int i = 0; i < list.GetSize(); ++i) {
        const CItemData* item = list.GetAt(i);
        if (!item->IsKindOf(CMenuData::kClass)) {
            platform_.AppendMenu(popup, kMfSeparator, 0, {});
            continue;
        }
        platform_.AppendMenu(popup, kMfString, static_cast<std::uint16_t>(firstId + i),
                             *item->GetTitle());
        // An item whose command has no entry in the table stays plain and enabled.
        const auto found = states.find(item->GetID());
        if (found == states.end()) continue;
        const std::uint16_t state = found->second;
        if (state & kMfChecked) {
            platform_.CheckMenuItem(popup, i, kMfByPosition | kMfChecked | (state & kMftRadioCheck));
        }
        if (state & kMfDisabled) platform_.EnableMenuItem(popup, i, kMfByPosition | kMfDisabled);
        if (state & kMfGrayed) platform_.EnableMenuItem(popup, i, kMfByPosition | kMfGrayed);
    }
}

void CMausexDlg::CollectMenuStates(Hwnd target, MenuStateTable& table) {
    platform_.CollectMenuStates(target, table);
}

bool CMausexDlg::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
    if ((lParam & 0xFFFF) != 0 || m_pTargetReg == nullptr || m_hwndTarget == kNoWindow ||
        m_nTargetButton == 0) {
        return false;
    }
    const CItemArray& list = m_pTargetReg->GetItemList(m_nTargetButton);
    // Undoes BuildPopupMenu's numbering: the third row carries IDM_POPUP_FIRST + 2 and gives index
    // 2 here. Smaller identifiers give a negative index and are refused.
    const int index = static_cast<int>(wParam & 0xFFFF) - IDM_POPUP_FIRST;
    if (index < 0 || index >= list.GetSize()) return false;
    platform_.PostMessage(m_hwndTarget, kWmCommand, list.GetAt(index)->GetID(), 0);
    return true;
}

}  // namespace qm
