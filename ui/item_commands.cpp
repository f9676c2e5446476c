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

// Returns nothing, so that the handlers, void as well, can report and leave in one return
// statement.
void CMausexDlg::UserError(StringId text) {
    platform_.MessageBeep(0);
    ShowMessage(platform_, window_, text, kErrorBoxStyle);
}

void CMausexDlg::OnEditItem() {
    int index = 0;
    int listId = 0;
    if (!lists_.GetSelectedItem(index, listId)) return UserError(kIdsNoItemToEdit);
    const CItemData* item =
        lists_.CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId)).GetAt(index);
    // Both lists mix menu items and separators; a separator is turned away here, before the dialog
    // is built.
    if (!item->IsKindOf(CMenuData::kClass)) return UserError(kIdsCannotEditSeparator);
    CMenuRegDlg dialog(platform_, platform_, platform_, platform_, platform_, lists_, store_,
                       options_, window_);
    // While the dialog runs, OnSelChangeApp passes each new selection on to it through this
    // pointer.
    regDialog_ = &dialog;
    // Declared after the dialog, so it is destroyed first: regDialog_ is null again before the
    // dialog object goes, on an exception too.
    const ScopeExit end([this] { regDialog_ = nullptr; });
    // The dialog must know the item, its row and its list before DoModal starts it.
    dialog.EditItem({.caption = std::string(LoadStringCp932(kIdsEditItemCaption)),
                     .commandId = item->GetID(),
                     .index = static_cast<std::int16_t>(index),
                     .list = static_cast<std::uint16_t>(listId)});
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
    if (ShowMessage(platform_, window_, kIdsDeleteAllQuestion, kQuestionBoxStyle) != kIdOk) {
        return;
    }
    // Read before the entry is deleted, since the store is searched by this name and not by the
    // combobox index.
    const std::string name = platform_.GetWindowText(combo, kMaxTextBytes);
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
    // Comes before the row is inserted: an exception from here leaves both the list and the store
    // as they were.
    store_.CheckRoomFor({.separators = 1});
    const Hwnd list = lists_.Control(listId);
    const std::string& text = *CSeparateBar().GetTitle();
    // The separator goes in above the selected row, which moves down by one.
    if (platform_.SendTextMessage(list, kLbInsertString, static_cast<std::uintptr_t>(index),
                                  text) == kLbErrSpace) {
        // No row was added and the item list is untouched, so nothing has to be undone here.
        throw std::bad_alloc();
    }
    try {
        lists_.CurrentReg()->GetItemList(static_cast<std::uint16_t>(listId)).InsertSeparator(index);
    } catch (...) {
        // The row goes again, so that row i still shows item i.
        platform_.SendMessage(list, kLbDeleteString, static_cast<std::uintptr_t>(index), 0);
        throw;
    }
}

}  // namespace qm
