// The register buttons of the registration dialog: the name resolved against the store, then
// the item entered into the list of the pressed button.
#include <algorithm>
#include <memory>
#include <new>

#include "platform/control_messages.h"
#include "res/string_ids.h"
#include "ui/app_combo.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/menu_reg_dlg.h"
#include "ui/message_box.h"
#include "ui/register_resolution.h"
#include "ui/text_limits.h"

namespace qm {

namespace {

std::string Part(const std::string& text, std::int16_t start, std::int16_t end) {
    const auto size = static_cast<std::int16_t>(text.size());
    const std::int16_t from = std::clamp<std::int16_t>(start, 0, size);
    const std::int16_t to = std::clamp<std::int16_t>(end, from, size);
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// A row that cannot take the new text gets its old one back.
void ReplaceRow(Platform& platform, Hwnd list, int row, const std::string& text,
                const std::string& old) {
    const auto at = static_cast<std::uintptr_t>(row);
    platform.SendMessage(list, kLbDeleteString, at, 0);
    if (platform.SendTextMessage(list, kLbInsertString, at, text) != kLbErrSpace) return;
    platform.SendTextMessage(list, kLbInsertString, at, old);
    throw std::bad_alloc();
}

}  // namespace

int CMenuRegDlg::Ask(unsigned stringId) {
    platform_.MessageBeep(0);
    return ShowMessage(platform_, m_hWnd, static_cast<StringId>(stringId), kQuestionBoxStyle);
}

void CMenuRegDlg::Register(std::uint16_t nButton) {
    try {
        const Hwnd appEdit = Item(IDC_APP_EDIT);
        const std::string name = Part(platform_.GetWindowText(appEdit, kMaxTextBytes), 0,
                                      platform_.GetEditSel(appEdit).end);
        if (name.empty()) {
            platform_.MessageBeep(0);
            ShowMessage(platform_, m_hWnd, kIdsNoAppSelected, kErrorBoxStyle);
            return;
        }
        const Hwnd titleEdit = Item(IDC_TITLE_EDIT);
        const EditSelection selection = platform_.GetEditSel(titleEdit);
        const std::string title =
            Part(platform_.GetWindowText(titleEdit, kMaxTextBytes), selection.start, selection.end);
        if (title.empty()) {
            platform_.MessageBeep(0);
            ShowMessage(platform_, m_hWnd, kIdsNoDataSelected, kErrorBoxStyle);
            return;
        }
        const AppResolution resolution = ResolveAppName(store_, name);
        // A store that could not be written any more takes nothing; asked before any question.
        const bool newReg = resolution.kind == AppResolution::Kind::kNew;
        const bool newItem =
            newReg ||
            store_.GetAt(resolution.index)->GetItemList(nButton).FindCommand(m_nCommandID) < 0;
        store_.CheckRoomFor({.registrations = newReg ? 1 : 0, .commands = newItem ? 1 : 0});
        if (CRegData* reg = ResolveRegistration(resolution, name)) EnterItem(*reg, nButton, title);
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
    }
}

CRegData* CMenuRegDlg::ResolveRegistration(const AppResolution& resolution,
                                           const std::string& name) {
    const Hwnd combo = platform_.GetDlgItem(parent_.m_hWnd, IDC_APP_COMBO);
    if (resolution.kind == AppResolution::Kind::kSame) {
        CRegData* reg = store_.GetAt(resolution.index);
        if (parent_.m_pCurReg != reg)
            parent_.SelectApp(FindComboEntry(platform_, platform_, combo, name));
        return reg;
    }
    if (resolution.kind == AppResolution::Kind::kRename && Ask(kIdsReplaceApp) != kIdOk) {
        return nullptr;
    }
    // The name's entry goes in first: a combobox without room then leaves everything as it was.
    const std::intptr_t added = platform_.SendTextMessage(combo, kCbAddString, 0, name);
    if (added == kCbErrSpace) throw std::bad_alloc();
    CRegData* reg = nullptr;
    try {
        if (resolution.kind == AppResolution::Kind::kRename) {
            parent_.m_pCurReg = store_.GetAt(resolution.index);
        }
        reg = &ApplyResolution(store_, resolution, name);
    } catch (...) {
        if (added >= 0) platform_.SendMessage(combo, kCbDeleteString, added, 0);
        throw;
    }
    parent_.m_pCurReg = reg;
    if (resolution.kind == AppResolution::Kind::kRename) {
        const int old = FindComboEntry(platform_, platform_, combo, resolution.oldName);
        if (old >= 0) parent_.DeleteAppEntry(old);
    }
    // Not an error: the combobox then shows no selection.
    if (added >= 0) parent_.SelectApp(FindComboEntry(platform_, platform_, combo, name));
    return reg;
}

void CMenuRegDlg::EnterItem(CRegData& reg, std::uint16_t nButton, const std::string& title) {
    CItemArray& items = reg.GetItemList(nButton);
    auto item = std::make_unique<CMenuData>(m_nCommandID, title);
    // The rows follow the store only where the main window shows this registration.
    const bool shown = parent_.m_pCurReg == &reg;
    const Hwnd list = platform_.GetDlgItem(parent_.m_hWnd, nButton);
    const int k = items.FindCommand(m_nCommandID);
    if (k >= 0) {
        if (Ask(kIdsReplaceItem) != kIdOk) return;
        if (shown) ReplaceRow(platform_, list, k, title, *items.GetAt(k)->GetTitle());
        items.ReplaceItem(k, std::move(item));
        return;
    }
    std::intptr_t row = kLbErr;
    if (shown) {
        row = platform_.SendTextMessage(list, kLbAddString, 0, title);
        if (row == kLbErrSpace) throw std::bad_alloc();
    }
    try {
        items.AppendItem(std::move(item));
    } catch (...) {
        if (row >= 0)
            platform_.SendMessage(list, kLbDeleteString, static_cast<std::uintptr_t>(row), 0);
        throw;
    }
}

}  // namespace qm
