#include "ui/app_lists.h"

#include <new>
#include <string_view>
#include <vector>

#include "platform/control_messages.h"
#include "text/text_limits.h"
#include "ui/app_combo.h"
#include "ui/control_ids.h"
#include "ui/message_box.h"
#include "ui/scope_exit.h"
#include "ui/shown_title.h"

namespace qm {

void AppLists::FillAppCombo() {
    const Hwnd combo = Control(QM_MAIN_APP_COMBO);
    const CRegList& store = store_;
    // The list's scroll range and drawing brought up to date once at the end, not at each
    // entry.
    messages_.SendMessage(combo, kWmSetRedraw, 0, 0);
    const ScopeExit redraw([&] { messages_.SendMessage(combo, kWmSetRedraw, 1, 0); });
    std::vector<std::string_view> names;
    names.reserve(static_cast<std::size_t>(store.GetSize()));
    for (int i = 0; i < store.GetSize(); ++i) names.push_back(store.GetAt(i)->GetName());
    if (!controls_.FillSortedCombo(combo, names)) throw std::bad_alloc();
    controls_.FitDroppedWidth(combo);
}

AppSelection AppLists::OnSelChangeApp() {
    AppSelection selection;
    selection.name = windows_.GetWindowText(Control(QM_MAIN_APP_COMBO), kMaxTextBytes);
    int index = 0;
    // An empty text is not looked up and counts as unmatched, which empties both lists.
    selection.matched = !selection.name.empty() &&
                        store_.FindAppForCaption(selection.name, selection.nameLength, index);
    if (selection.matched) {
        CRegData* reg = store_.GetAt(index);
        FillItemLists(reg);
        // Borrowed from the store, so it is good only as long as the registration stays there.
        currentReg_ = reg;
    } else {
        for (const int id : {QM_MAIN_RIGHT_LIST, QM_MAIN_MIDDLE_LIST}) {
            messages_.SendMessage(Control(id), kLbResetContent, 0, 0);
        }
        currentReg_ = nullptr;
    }
    return selection;
}

// The notification is sent, so the lists and the current registration are up to date on
// return.
void AppLists::SelectApp(int index) {
    const Hwnd combo = Control(QM_MAIN_APP_COMBO);
    // A combobox does not notify its parent when its selection is set by message, so the
    // notification is sent by hand below.
    messages_.SendMessage(combo, kCbSetCurSel, static_cast<std::uintptr_t>(index), 0);
    messages_.SendMessage(main_, kWmCommand, CommandWParam(QM_MAIN_APP_COMBO, kCbnSelChange),
                          static_cast<std::intptr_t>(combo));
}

void AppLists::SelectAppForCaption(std::string_view caption) {
    // Without a matching entry the index is -1, which clears the selection; the notification is
    // sent all the same.
    SelectApp(FindComboEntryForCaption(controls_, messages_, Control(QM_MAIN_APP_COMBO), caption));
}

int AppLists::FindAppEntry(std::string_view name) {
    return FindComboEntry(controls_, messages_, Control(QM_MAIN_APP_COMBO), name);
}

std::intptr_t AppLists::AddAppEntry(std::string_view name) {
    const Hwnd combo = Control(QM_MAIN_APP_COMBO);
    const std::intptr_t added = controls_.SendTextMessage(combo, kCbAddString, 0, name);
    if (added == kCbErrSpace) throw std::bad_alloc();
    controls_.FitDroppedWidth(combo);
    return added;
}

void AppLists::DeleteAppEntry(int index) {
    messages_.SendMessage(Control(QM_MAIN_APP_COMBO), kCbDeleteString,
                          static_cast<std::uintptr_t>(index), 0);
}

std::string AppLists::AppText() {
    return windows_.GetWindowText(Control(QM_MAIN_APP_COMBO), kMaxTextBytes);
}

void AppLists::FillItemLists(CRegData* reg) {
    for (const auto& [items, listId] :
         {std::pair{&reg->GetItemList(kRightButton), QM_MAIN_RIGHT_LIST},
          std::pair{&reg->GetItemList(kMiddleButton), QM_MAIN_MIDDLE_LIST}}) {
        if (!FillItemList(items, listId)) {
            ShowMessage(feedback_, main_, kIdsMemoryError, kErrorBoxStyle);
        }
    }
}

bool AppLists::FillItemList(CItemArray* items, int listId) {
    const Hwnd list = Control(listId);
    messages_.SendMessage(list, kLbResetContent, 0, 0);
    for (int i = 0; i < items->GetSize(); ++i) {
        const std::string* title = items->GetAt(i)->GetTitle();
        if (controls_.SendTextMessage(list, kLbAddString, 0, title ? ShownTitle(*title) : "") ==
            kLbErrSpace) {
            return false;
        }
    }
    return true;
}

void AppLists::OnSelChangeMiddleList() {
    // Index -1 removes the selection. A list box sends no selection notification for this message,
    // so this handler and OnSelChangeRightList do not set each other off.
    messages_.SendMessage(Control(QM_MAIN_RIGHT_LIST), kLbSetCurSel,
                          static_cast<std::uintptr_t>(-1), 0);
}

void AppLists::OnSelChangeRightList() {
    messages_.SendMessage(Control(QM_MAIN_MIDDLE_LIST), kLbSetCurSel,
                          static_cast<std::uintptr_t>(-1), 0);
}

// The right list is asked first; a user's choice in one list clears the other.
bool AppLists::GetSelectedItem(int& index, int& listId) {
    for (const int id : {QM_MAIN_RIGHT_LIST, QM_MAIN_MIDDLE_LIST}) {
        index = static_cast<int>(messages_.SendMessage(Control(id), kLbGetCurSel, 0, 0));
        listId = id;
        // A negative index means that this list has no selection. When the result is false the
        // outputs hold leftovers, such as -1 and the middle list's ID, and must not be used.
        if (index >= 0) return currentReg_ != nullptr;
    }
    return false;
}

void AppLists::MoveItem(Hwnd list, int from, int to) {
    if (from == -1 || to == -1 || currentReg_ == nullptr) return;
    const int listId = controls_.GetDlgCtrlID(list);
    CItemArray& items = currentReg_->GetItemList(static_cast<std::uint16_t>(listId));
    const auto rows = messages_.SendMessage(list, kLbGetCount, 0, 0);
    // Rows and items must stay in step; a move naming rows the list does not have is dropped.
    if (from >= rows || to >= rows || rows != items.GetSize()) return;
    // The copy goes in before the row comes out, so that a list out of space is left as it
    // was, still in step with the items.
    const std::string text = controls_.GetListText(list, from);
    const int insertAt = to >= from ? to + 1 : to;
    if (controls_.SendTextMessage(list, kLbInsertString, static_cast<std::uintptr_t>(insertAt),
                                  text) == kLbErrSpace) {
        throw std::bad_alloc();
    }
    messages_.SendMessage(list, kLbDeleteString,
                          static_cast<std::uintptr_t>(to >= from ? from : from + 1), 0);
    items.MoveItem(from, to);
    // The selection goes with the row, where it now is.
    messages_.SendMessage(list, kLbSetCurSel, static_cast<std::uintptr_t>(to), 0);
}

std::intptr_t AppLists::AddRow(std::uint16_t button, std::string_view text) {
    const std::intptr_t row =
        controls_.SendTextMessage(Control(button), kLbAddString, 0, ShownTitle(text));
    if (row == kLbErrSpace) throw std::bad_alloc();
    return row;
}

void AppLists::ReplaceRow(std::uint16_t button, int row, std::string_view text,
                          std::string_view old) {
    const Hwnd list = Control(button);
    const auto at = static_cast<std::uintptr_t>(row);
    messages_.SendMessage(list, kLbDeleteString, at, 0);
    if (controls_.SendTextMessage(list, kLbInsertString, at, ShownTitle(text)) != kLbErrSpace) {
        return;
    }
    controls_.SendTextMessage(list, kLbInsertString, at, ShownTitle(old));
    throw std::bad_alloc();
}

void AppLists::DeleteRow(std::uint16_t button, int row) {
    messages_.SendMessage(Control(button), kLbDeleteString, static_cast<std::uintptr_t>(row), 0);
}

}  // namespace qm
