// The register buttons of the registration dialog: the name resolved against the store, then
// the item entered into the list of the pressed button.
#include <algorithm>
#include <memory>

#include "platform/control_messages.h"
#include "res/string_ids.h"
#include "text/program_names.h"
#include "text/text_limits.h"
#include "ui/menu_reg_dlg.h"
#include "ui/message_box.h"
#include "ui/register_resolution.h"
#include "ui/rollback_on_throw.h"

namespace qm {

namespace {

std::string Part(const std::string& text, std::int16_t start, std::int16_t end) {
    const auto size = static_cast<std::int16_t>(text.size());
    const std::int16_t from = std::clamp<std::int16_t>(start, 0, size);
    const std::int16_t to = std::clamp<std::int16_t>(end, from, size);
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

}  // namespace

int CMenuRegDlg::Ask(unsigned stringId) {
    feedback_.MessageBeep(0);
    return ShowMessage(feedback_, window_, static_cast<StringId>(stringId), kQuestionBoxStyle);
}

void CMenuRegDlg::Register(std::uint16_t nButton) {
    const Hwnd appEdit = Item(QM_REG_APP_EDIT);
    const std::string name =
        Part(windows_.GetWindowText(appEdit, kMaxTextBytes), 0, controls_.GetEditSel(appEdit).end);
    if (name.empty()) {
        feedback_.MessageBeep(0);
        // Why the caption gave no name, when it is what the edit holds.
        const bool captionBeyondCp932 =
            !caught_.captionIsCp932 &&
            windows_.GetWindowText(appEdit, kMaxTextBytes) == caught_.caption;
        ShowMessage(feedback_, window_,
                    captionBeyondCp932 ? kIdsCaptionBeyondCp932 : kIdsNoAppSelected,
                    kErrorBoxStyle);
        return;
    }
    // Its processes are never hooked: a registration would never open a popup.
    if (IsProgramFileName(name) && ProgramListHas(options_.ExcludedPrograms(), name)) {
        feedback_.MessageBeep(0);
        ShowMessage(feedback_, window_, kIdsProgramExcluded, kErrorBoxStyle);
        return;
    }
    const Hwnd titleEdit = Item(QM_REG_TITLE_EDIT);
    const EditSelection selection = controls_.GetEditSel(titleEdit);
    const std::string titleText = windows_.GetWindowText(titleEdit, kMaxTextBytes);
    // With nothing selected, the whole title is meant (as typed while editing an item).
    const std::string title = selection.start == selection.end
                                  ? titleText
                                  : Part(titleText, selection.start, selection.end);
    if (title.empty()) {
        feedback_.MessageBeep(0);
        ShowMessage(feedback_, window_, kIdsNoDataSelected, kErrorBoxStyle);
        return;
    }
    const AppResolution resolution = ResolveAppName(store_, name);
    // A store that could not be written any more takes nothing; asked before any question.
    const bool newReg = resolution.kind == AppResolution::Kind::kNew;
    const bool newItem =
        newReg || FindEnteredItem(store_.GetAt(resolution.index)->GetItemList(nButton)) < 0;
    const int added = newItem ? 1 : 0;
    store_.CheckRoomFor({.registrations = newReg ? 1 : 0,
                         .commands = caughtChord_ ? 0 : added,
                         .keys = caughtChord_ ? added : 0});
    if (CRegData* reg = ResolveRegistration(resolution, name)) EnterItem(*reg, nButton, title);
}

CRegData* CMenuRegDlg::ResolveRegistration(const AppResolution& resolution,
                                           const std::string& name) {
    if (resolution.kind == AppResolution::Kind::kSame) {
        CRegData* reg = store_.GetAt(resolution.index);
        // By its own name: a program file may be spelt in another case.
        if (host_.CurrentReg() != reg) host_.SelectApp(host_.FindAppEntry(reg->GetName()));
        return reg;
    }
    if (resolution.kind == AppResolution::Kind::kRename && Ask(kIdsReplaceApp) != kIdOk) {
        return nullptr;
    }
    // The name's entry goes in first: a combobox without room then leaves everything as it was.
    const std::intptr_t added = host_.AddAppEntry(name);
    CRegData* reg = nullptr;
    {
        const RollbackOnThrow entryGoes([&] {
            if (added >= 0) host_.DeleteAppEntry(static_cast<int>(added));
        });
        if (resolution.kind == AppResolution::Kind::kRename) {
            host_.SetCurrentReg(store_.GetAt(resolution.index));
        }
        reg = &ApplyResolution(store_, resolution, name);
    }
    host_.SetCurrentReg(reg);
    if (resolution.kind == AppResolution::Kind::kRename) {
        const int old = host_.FindAppEntry(resolution.oldName);
        if (old >= 0) host_.DeleteAppEntry(old);
    }
    // Not an error: the combobox then shows no selection.
    if (added >= 0) host_.SelectApp(host_.FindAppEntry(name));
    return reg;
}

int CMenuRegDlg::FindEnteredItem(const CItemArray& items) const {
    return caughtChord_ ? items.FindKey(*caughtChord_) : items.FindCommand(commandId_);
}

void CMenuRegDlg::EnterItem(CRegData& reg, std::uint16_t nButton, const std::string& title) {
    CItemArray& items = reg.GetItemList(nButton);
    std::unique_ptr<CItemData> item;
    if (caughtChord_) {
        item = std::make_unique<CKeyData>(*caughtChord_, title);
    } else {
        item = std::make_unique<CMenuData>(commandId_, title);
    }
    // The rows follow the store only where the main window shows this registration.
    const bool shown = host_.CurrentReg() == &reg;
    const int k = FindEnteredItem(items);
    if (k >= 0) {
        if (Ask(kIdsReplaceItem) != kIdOk) return;
        if (shown) host_.ReplaceRow(nButton, k, title, *items.GetAt(k)->GetTitle());
        items.ReplaceItem(k, std::move(item));
        NoteGivenTexts();
        return;
    }
    std::intptr_t row = kLbErr;
    if (shown) row = host_.AddRow(nButton, title);
    {
        const RollbackOnThrow rowGoes([&] {
            if (row >= 0) host_.DeleteRow(nButton, static_cast<int>(row));
        });
        items.AppendItem(std::move(item));
    }
    NoteGivenTexts();
}

}  // namespace qm
