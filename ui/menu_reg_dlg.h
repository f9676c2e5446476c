#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_controls.h"
#include "platform/feedback.h"
#include "platform/key_chord.h"
#include "platform/messaging.h"
#include "platform/target_menus.h"
#include "platform/window_handler.h"
#include "platform/windowing.h"
#include "res/control_ids.h"
#include "store/reg_list.h"
#include "ui/option_settings.h"
#include "ui/reg_proposal.h"
#include "ui/register_resolution.h"
#include "ui/registration_host.h"

namespace qm {

// An item the dialog edits instead of a caught command.
struct EditedItem {
    std::string caption;  // of the dialog
    std::string title;    // the item's, as stored
    std::uint16_t commandId = 0;
    std::optional<KeyChord> chord;  // a key item's
};

// The registration dialog: a caught (or edited) menu command or key chord becomes an item of
// the application named in it. Runs modally from the main window, for one run.
class CMenuRegDlg final : public WindowHandler {
public:
    CMenuRegDlg(DialogControls& controls, Windowing& windows, Messaging& messages,
                TargetMenus& targets, Feedback& feedback, RegistrationHost& host, CRegList& store,
                const OptionSettings& options, Hwnd owner)
        : controls_(controls),
          windows_(windows),
          messages_(messages),
          targets_(targets),
          feedback_(feedback),
          host_(host),
          store_(store),
          options_(options),
          owner_(owner) {}
    CMenuRegDlg(const CMenuRegDlg&) = delete;
    CMenuRegDlg& operator=(const CMenuRegDlg&) = delete;

    // Before the run: the dialog shows and registers `item` instead of a caught command.
    void EditItem(const EditedItem& item);
    // Before the run: the popups are paused, so no command can be caught; the dialog says so.
    void CatchNothingWhilePaused() { paused_ = true; }
    // On the template "MenuRegDlg", owned by the main window, until the user closes it.
    int DoModal();

    void SetWindow(Hwnd window) override { window_ = window; }
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    bool OnInitDialog();
    void PlaceNextToOwner();
    // 終了, Escape and the close command: typed text not yet registered is thrown away only
    // once the user agrees.
    void OnClose(int result);
    void OnHScroll(std::uint16_t nSBCode, Hwnd scrollBar);
    void OnAppSetFocus();
    void OnAppKillFocus();
    void OnTitleSetFocus();
    void OnTitleKillFocus();
    void Register(std::uint16_t nButton);
    // The main window's application selection changed while the dialog is open.
    void AdjustAppSplit(std::string_view comboText, int n, bool matched);
    // Command `id` caught in `window`: the command's title proposed, and the window's caption
    // or its program file as the name (ChooseNameProposal), the main window's selection
    // following the name; the other is offered beside it.
    void TakeCaughtCommand(Hwnd window, std::uint16_t id);
    // Key chord `chord` caught in `window`: proposed as a command is, its name as the title.
    void TakeCaughtChord(Hwnd window, KeyChord chord);
    // A press in another application's window: the hint says when it has no menu bar, and so
    // nothing but key chords to catch.
    void TakeForegroundWindow(Hwnd topLevel);
    // The user chose the caption's or the program file's row.
    void OnSelChangeNameChoice();

    Hwnd Window() const { return window_; }
    bool InEditMode() const { return editMode_ != 0; }
    // The command the register buttons enter.
    std::uint16_t CommandID() const { return commandId_; }
    void SetCommandID(std::uint16_t id) { commandId_ = id; }
    // The parts of the edits the register buttons take, as saved when each edit lost the focus.
    EditSelection AppSelection() const { return {appSelStart_, appSelEnd_}; }
    void SetAppSelection(EditSelection selection);
    EditSelection TitleSelection() const { return {titleSelStart_, titleSelEnd_}; }

private:
    std::intptr_t Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                           bool& handled);
    Hwnd Item(int id) { return controls_.GetDlgItem(window_, id); }
    void SaveSelection(int editId, std::int16_t& start, std::int16_t& end);
    // The registration that the name now belongs to, none when the user declined.
    CRegData* ResolveRegistration(const AppResolution& resolution, const std::string& name);
    void EnterItem(CRegData& reg, std::uint16_t nButton, const std::string& title);
    // What the hint label says the dialog does now.
    void ShowHint();
    // The edits' texts as the dialog proposed them or as last registered; the user has typed
    // something else when they differ.
    void NoteGivenTexts();
    bool TypedTextUnregistered();
    int Ask(unsigned stringId);
    // The caught window's caption or program file into the application edit, as row `choice`
    // of QM_REG_NAME_CHOICE proposes it.
    void ProposeName(NameProposal choice);
    // The caught item's title proposed (its first `titleEnd` bytes selected) and its window's
    // names.
    void TakeCaughtItem(Hwnd window, const std::string& title, std::int16_t titleEnd);
    // Out of space throws std::bad_alloc.
    void AddChoiceRow(std::string_view text);
    // Where the item the register buttons enter already is in `items`, or -1.
    int FindEnteredItem(const CItemArray& items) const;

    DialogControls& controls_;
    Windowing& windows_;
    Messaging& messages_;
    TargetMenus& targets_;
    Feedback& feedback_;
    RegistrationHost& host_;
    CRegList& store_;
    const OptionSettings& options_;
    Hwnd owner_;

    Hwnd window_ = kNoWindow;
    std::int16_t editMode_ = 0;
    bool paused_ = false;
    std::string caption_;
    std::string editTitle_;
    std::string givenApp_;
    std::string givenTitle_;
    std::uint16_t commandId_ = 0;
    std::optional<KeyChord> caughtChord_;  // the item is this key chord, not the command
    std::string hint_;                     // as the dialog opened
    static constexpr std::size_t kHintBytes = 512;
    std::int16_t appSelStart_ = 0;
    std::int16_t appSelEnd_ = -1;
    std::int16_t titleSelStart_ = 0;
    std::int16_t titleSelEnd_ = -1;
    CaughtWindow caught_;
};

}  // namespace qm
