// The item commands of the main window: edit, delete one, delete all, separator.
#include <new>

#include "platform/control_messages.h"
#include "res/string_table.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/menu_reg_dlg.h"
#include "ui/message_box.h"
#include "ui/scope_exit.h"
#include "ui/text_limits.h"

namespace qm {

void CMausexDlg::UserError(StringId text) {
    platform_.MessageBeep(0);
    ShowMessage(platform_, m_hWnd, text, kErrorBoxStyle);
}

// The right list is asked first; a user's choice in one list clears the other.
bool CMausexDlg::GetSelectedItem(int& index, int& listId) {
    for (const int id : {IDC_RIGHT_LIST, IDC_MIDDLE_LIST}) {
        index = static_cast<int>(
            platform_.SendMessage(platform_.GetDlgItem(m_hWnd, id), kLbGetCurSel, 0, 0));
        listId = id;
        if (index >= 0) return m_pCurReg != nullptr;
    }
    return false;
}

void CMausexDlg::OnEditItem() {
    try {
        int index = 0;
        int listId = 0;
        if (!GetSelectedItem(index, listId)) return UserError(kIdsNoItemToEdit);
        const CItemData* item =
            m_pCurReg->GetItemList(static_cast<std::uint16_t>(listId)).GetAt(index);
        if (!item->IsKindOf(CMenuData::kClass)) return UserError(kIdsCannotEditSeparator);
        CMenuRegDlg dialog(platform_, *this, store_);
        m_pRegDlg = &dialog;
        const ScopeExit end([this] { m_pRegDlg = nullptr; });
        dialog.m_bEditMode = 1;
        dialog.m_strCaption = LoadStringCp932(kIdsEditItemCaption);
        dialog.m_nCommandID = item->GetID();
        dialog.m_nEditIndex = static_cast<std::int16_t>(index);
        dialog.m_nEditList = static_cast<std::uint16_t>(listId);
        dialog.DoModal();
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::OnDeleteItem() {
    try {
        int index = 0;
        int listId = 0;
        if (!GetSelectedItem(index, listId)) return UserError(kIdsNoItemToDelete);
        const Hwnd list = platform_.GetDlgItem(m_hWnd, listId);
        platform_.SendMessage(list, kLbDeleteString, static_cast<std::uintptr_t>(index), 0);
        m_pCurReg->GetItemList(static_cast<std::uint16_t>(listId)).DeleteItem(index);
        const auto count = static_cast<int>(platform_.SendMessage(list, kLbGetCount, 0, 0));
        platform_.SendMessage(list, kLbSetCurSel,
                              static_cast<std::uintptr_t>(index < count ? index : count - 1), 0);
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::OnDeleteAll() {
    try {
        const Hwnd combo = platform_.GetDlgItem(m_hWnd, IDC_APP_COMBO);
        const auto index = static_cast<int>(platform_.SendMessage(combo, kCbGetCurSel, 0, 0));
        if (index < 0) return UserError(kIdsNoAppToDelete);
        if (ShowMessage(platform_, m_hWnd, kIdsDeleteAllQuestion, kQuestionBoxStyle) != kIdOk) {
            return;
        }
        const std::string name = platform_.GetWindowText(combo, kMaxTextBytes);
        CRegList& store = store_;
        int found = 0;
        // Nothing may point at the registration once it is gone: not the lists (SelectApp
        // below sets them anew), not a popup target still waiting for its popup.
        if (store.FindApp(name, found)) m_popup.ForgetRegistration(store.GetAt(found));
        store.RemoveApp(name);
        m_pCurReg = nullptr;
        platform_.SendMessage(combo, kCbDeleteString, static_cast<std::uintptr_t>(index), 0);
        const auto count = static_cast<int>(platform_.SendMessage(combo, kCbGetCount, 0, 0));
        SelectApp(index < count ? index : count - 1);
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

void CMausexDlg::OnSeparator() {
    try {
        int index = 0;
        int listId = 0;
        if (!GetSelectedItem(index, listId)) return UserError(kIdsNoSeparatorPosition);
        store_.CheckRoomFor({.separators = 1});
        const Hwnd list = platform_.GetDlgItem(m_hWnd, listId);
        const std::string& text = *CSeparateBar().GetTitle();
        if (platform_.SendTextMessage(list, kLbInsertString, static_cast<std::uintptr_t>(index),
                                      text) == kLbErrSpace) {
            throw std::bad_alloc();
        }
        try {
            m_pCurReg->GetItemList(static_cast<std::uint16_t>(listId)).InsertSeparator(index);
        } catch (...) {
            // The row goes again, so that row i still shows item i.
            platform_.SendMessage(list, kLbDeleteString, static_cast<std::uintptr_t>(index), 0);
            throw;
        }
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

}  // namespace qm
