// The item commands of the main window: edit, delete one, delete all, separator.
#include <new>

#include "platform/control_messages.h"
#include "res/string_table.h"
#include "text/text_limits.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/menu_reg_dlg.h"
#include "ui/message_box.h"
#include "ui/rollback_on_throw.h"
#include "ui/scope_exit.h"

namespace qm {

// Returns nothing, so that the handlers, void as well, can report and leave in one return
// statement.
void CMausexDlg::UserError(StringId text) {
    platform_.MessageBeep(0);
    ShowMessage(platform_, window_, text, kErrorBoxStyle);
}

void CMausexDlg::UpdateButtons() {
    int index = 0;
    int listId = 0;
    const bool selected = lists_.GetSelectedItem(index, listId);
    const CItemData* item =
        selected ? lists_.CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId)).GetAt(index)
                 : nullptr;
    const bool appSelected =
        platform_.SendMessage(lists_.Control(QM_MAIN_APP_COMBO), kCbGetCurSel, 0, 0) >= 0;
    for (const auto& [id, enabled] :
         {std::pair{QM_MAIN_EDIT_ITEM, item != nullptr && !item->IsKindOf(CSeparateBar::kClass)},
          std::pair{QM_MAIN_DELETE_ITEM, item != nullptr},
          std::pair{QM_MAIN_SEPARATOR, item != nullptr}, std::pair{QM_MAIN_DELETE_ALL, appSelected},
          std::pair{QM_MAIN_SAVE_DATA, store_.IsModified()}}) {
        platform_.EnableWindow(platform_.GetDlgItem(window_, id), enabled);
    }
}

void CMausexDlg::OnEditItem() {
    int index = 0;
    int listId = 0;
    if (!lists_.GetSelectedItem(index, listId)) return UserError(kIdsNoItemToEdit);
    const CItemData* item =
        lists_.CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId)).GetAt(index);
    const bool keyItem = item->IsKindOf(CKeyData::kClass);
    if (!keyItem && !item->IsKindOf(CMenuData::kClass)) {
        return UserError(kIdsCannotEditSeparator);
    }
    CMenuRegDlg dialog(platform_, platform_, platform_, platform_, platform_, lists_, store_,
                       options_, window_);
    regDialog_ = &dialog;
    const ScopeExit end([this] { regDialog_ = nullptr; });
    dialog.EditItem({.caption = std::string(LoadStringCp932(kIdsEditItemCaption)),
                     .title = *item->GetTitle(),
                     .commandId = item->GetID(),
                     .chord = keyItem ? std::optional(static_cast<const CKeyData*>(item)->m_chord)
                                      : std::nullopt});
    dialog.DoModal();
}

void CMausexDlg::OnDeleteItem() {
    int index = 0;
    int listId = 0;
    if (!lists_.GetSelectedItem(index, listId)) return UserError(kIdsNoItemToDelete);
    const Hwnd list = lists_.Control(listId);
    // The row and the item go at the same index, which keeps row i showing item i.
    platform_.SendMessage(list, kLbDeleteString, static_cast<std::uintptr_t>(index), 0);
    lists_.CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId)).DeleteItem(index);
    const auto count = static_cast<int>(platform_.SendMessage(list, kLbGetCount, 0, 0));
    // The selection stays at the same index, or moves to the new last row: deleting row 2 of three
    // leaves a count of 2, so row 1 is selected. With no rows left this gives -1, no selection.
    platform_.SendMessage(list, kLbSetCurSel,
                          static_cast<std::uintptr_t>(index < count ? index : count - 1), 0);
}

void CMausexDlg::OnDeleteAll() {
    const Hwnd combo = lists_.Control(QM_MAIN_APP_COMBO);
    const auto index = static_cast<int>(platform_.SendMessage(combo, kCbGetCurSel, 0, 0));
    if (index < 0) return UserError(kIdsNoAppToDelete);
    const std::string name = platform_.GetComboEntryText(combo, index);
    // Named above the question: a missed click may have chosen another application.
    if (platform_.MessageBox(window_,
                             name + "\n" + std::string(LoadStringCp932(kIdsDeleteAllQuestion)),
                             ProgramTitle(), kQuestionBoxStyle) != kIdOk) {
        return;
    }
    CRegList& store = store_;
    int found = 0;
    // Nothing may point at the registration once it is gone: not the lists (SelectApp below
    // sets them anew), not a popup target still waiting for its popup.
    if (store.FindApp(name, found)) popup_.ForgetRegistration(store.GetAt(found));
    store.RemoveApp(name);
    lists_.SetCurrentReg(nullptr);
    lists_.DeleteAppEntry(index);
    const auto count = static_cast<int>(platform_.SendMessage(combo, kCbGetCount, 0, 0));
    lists_.SelectApp(index < count ? index : count - 1);
}

void CMausexDlg::OnSeparator() {
    int index = 0;
    int listId = 0;
    if (!lists_.GetSelectedItem(index, listId)) return UserError(kIdsNoSeparatorPosition);
    store_.CheckRoomFor({.separators = 1});
    const Hwnd list = lists_.Control(listId);
    const std::string& text = *CSeparateBar().GetTitle();
    if (platform_.SendTextMessage(list, kLbInsertString, static_cast<std::uintptr_t>(index),
                                  text) == kLbErrSpace) {
        throw std::bad_alloc();
    }
    // The row goes again if the item cannot come, so that row i still shows item i.
    const RollbackOnThrow rowGoes([&] {
        platform_.SendMessage(list, kLbDeleteString, static_cast<std::uintptr_t>(index), 0);
    });
    lists_.CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId)).InsertSeparator(index);
}

}  // namespace qm
