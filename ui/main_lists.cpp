// The main window's combobox of registrations and its two item lists.
#include <new>

#include "platform/control_messages.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/message_box.h"

namespace qm {

namespace {

constexpr std::size_t kMaxNameBytes = 63;

}  // namespace

void CMausexDlg::FillAppCombo() {
    const Hwnd combo = platform_.GetDlgItem(m_hWnd, IDC_APP_COMBO);
    const CRegList& store = store_;
    for (int i = 0; i < store.GetSize(); ++i) {
        // Entries follow the store's order; those added before space ran out stay in the combobox
        // when this throws.
        if (platform_.SendTextMessage(combo, kCbAddString, 0, store.GetAt(i)->m_strName) ==
            kCbErrSpace) {
            throw std::bad_alloc();
        }
    }
}

void CMausexDlg::OnSelChangeApp() {
    try {
        const std::string name =
            platform_.GetWindowText(platform_.GetDlgItem(m_hWnd, IDC_APP_COMBO), kMaxNameBytes);
        int nameLength = 0;
        int index = 0;
        // An empty name is never looked up; it empties the lists just as a name without a
        // registration does.
        if (!name.empty() && store_.FindAppForCaption(name, nameLength, index)) {
            CRegData* reg = store_.GetAt(index);
            FillItemLists(reg);
            // FillItemList tells a lack of room itself instead of throwing it on, so the
            // registration becomes current even if a list is short of rows.
            m_pCurReg = reg;
        } else {
            for (const int id : {IDC_RIGHT_LIST, IDC_MIDDLE_LIST}) {
                platform_.SendMessage(platform_.GetDlgItem(m_hWnd, id), kLbResetContent, 0, 0);
            }
            // Set together with the emptied lists, so that no registration is current while they
            // show nothing.
            m_pCurReg = nullptr;
        }
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

// The notification is sent, so the lists and m_pCurReg are up to date on return.
void CMausexDlg::SelectApp(int index) {
    // CB_SETCURSEL does not notify the parent by itself, so the CBN_SELCHANGE a user's choice
    // would cause is sent by hand. An index of -1 clears the selection, and the notification still
    // follows.
    const Hwnd combo = platform_.GetDlgItem(m_hWnd, IDC_APP_COMBO);
    platform_.SendMessage(combo, kCbSetCurSel, static_cast<std::uintptr_t>(index), 0);
    platform_.SendMessage(m_hWnd, kWmCommand, CommandWParam(IDC_APP_COMBO, kCbnSelChange),
                          static_cast<std::intptr_t>(combo));
}

// Removes the combobox entry alone; the store and m_pCurReg are left to the caller.
void CMausexDlg::DeleteAppEntry(int index) {
    platform_.SendMessage(platform_.GetDlgItem(m_hWnd, IDC_APP_COMBO), kCbDeleteString,
                          static_cast<std::uintptr_t>(index), 0);
}

void CMausexDlg::FillItemLists(CRegData* reg) {
    FillItemList(reg->m_pRightItems.get(), IDC_RIGHT_LIST);
    FillItemList(reg->m_pMiddleItems.get(), IDC_MIDDLE_LIST);
}

void CMausexDlg::FillItemList(CItemArray* items, int listId) {
    try {
        const Hwnd list = platform_.GetDlgItem(m_hWnd, listId);
        // Emptied first, so rows of the registration shown before never mix with the new ones.
        platform_.SendMessage(list, kLbResetContent, 0, 0);
        for (int i = 0; i < items->GetSize(); ++i) {
            const std::string* title = items->GetAt(i)->GetTitle();
            if (platform_.SendTextMessage(list, kLbAddString, 0,
                                          title ? std::string_view(*title) : std::string_view()) ==
                kLbErrSpace) {
                throw std::bad_alloc();
            }
        }
    } catch (const std::bad_alloc&) {
        // Caught here for each list, so the rows already added stay and a failure in the right
        // list does not keep the middle one from being filled.
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

// An index of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so this handler and
// the one for the right list do not set each other off.
void CMausexDlg::OnSelChangeMiddleList() {
    platform_.SendMessage(platform_.GetDlgItem(m_hWnd, IDC_RIGHT_LIST), kLbSetCurSel,
                          static_cast<std::uintptr_t>(-1), 0);
}

void CMausexDlg::OnSelChangeRightList() {
    platform_.SendMessage(platform_.GetDlgItem(m_hWnd, IDC_MIDDLE_LIST), kLbSetCurSel,
                          static_cast<std::uintptr_t>(-1), 0);
}

}  // namespace qm
