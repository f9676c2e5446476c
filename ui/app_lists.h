#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog_controls.h"
#include "platform/feedback.h"
#include "platform/messaging.h"
#include "platform/windowing.h"
#include "store/reg_list.h"
#include "ui/registration_host.h"

namespace qm {

// The application the main window's combobox now names, as the registration dialog follows it.
struct AppSelection {
    std::string name;
    int nameLength = 0;  // of the registered name that leads it
    bool matched = false;
};

// The main window's combobox of registrations, its two item lists and the registration they
// show: row i of a list is item i of that registration's list of the list's button.
class AppLists final : public RegistrationHost {
public:
    AppLists(DialogControls& controls, Messaging& messages, Windowing& windows, Feedback& feedback,
             CRegList& store)
        : controls_(controls),
          messages_(messages),
          windows_(windows),
          feedback_(feedback),
          store_(store) {}
    AppLists(const AppLists&) = delete;
    AppLists& operator=(const AppLists&) = delete;

    void SetWindow(Hwnd main) { main_ = main; }
    Hwnd Control(int id) { return controls_.GetDlgItem(main_, id); }

    // Every registration's name; out of space throws std::bad_alloc.
    void FillAppCombo();
    // CBN_SELCHANGE: the lists show the registration the combobox now names, if any.
    AppSelection OnSelChangeApp();
    // Both lists from `reg`; a list without room for all its rows is told, and the other one
    // still fills.
    void FillItemLists(CRegData* reg);
    // A selection in one list clears the other's.
    void OnSelChangeMiddleList();
    void OnSelChangeRightList();
    // The selected row and its list's identifier: the right list's first; false for none.
    bool GetSelectedItem(int& index, int& listId);
    // A row dragged from `from` to `to` in `list`, the item with it.
    void MoveItem(Hwnd list, int from, int to);

    CRegData* CurrentReg() const override { return currentReg_; }
    void SetCurrentReg(CRegData* reg) override { currentReg_ = reg; }
    std::string AppText() override;
    int FindAppEntry(std::string_view name) override;
    std::intptr_t AddAppEntry(std::string_view name) override;
    void DeleteAppEntry(int index) override;
    void SelectApp(int index) override;
    void SelectAppForCaption(std::string_view caption) override;
    std::intptr_t AddRow(std::uint16_t button, std::string_view text) override;
    void ReplaceRow(std::uint16_t button, int row, std::string_view text,
                    std::string_view old) override;
    void DeleteRow(std::uint16_t button, int row) override;

private:
    // False when the list had no room for every row.
    bool FillItemList(CItemArray* items, int listId);

    DialogControls& controls_;
    Messaging& messages_;
    Windowing& windows_;
    Feedback& feedback_;
    CRegList& store_;
    Hwnd main_ = kNoWindow;
    CRegData* currentReg_ = nullptr;
};

}  // namespace qm
