#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/reg_data.h"

namespace qm {

// What the registration dialog may do in the window that opened it: the combobox of
// registrations, the two item lists (named by their button) and the registration they show.
class RegistrationHost {
public:
    virtual ~RegistrationHost() = default;

    // The registration whose items the lists show; none when no entry is selected.
    virtual CRegData* CurrentReg() const = 0;
    virtual void SetCurrentReg(CRegData* reg) = 0;

    // The combobox's text.
    virtual std::string AppText() = 0;

    // The index of the entry whose text is `name`, or -1.
    virtual int FindAppEntry(std::string_view name) = 0;
    // The new entry's index, negative when the combobox gives none; out of space throws
    // std::bad_alloc with nothing added.
    virtual std::intptr_t AddAppEntry(std::string_view name) = 0;
    virtual void DeleteAppEntry(int index) = 0;
    // Selects entry `index` (-1 for none) as the user would: the lists follow before it returns.
    virtual void SelectApp(int index) = 0;
    // The first entry, in the combobox's order, whose text leads the caption; none if no entry
    // does.
    virtual void SelectAppForCaption(std::string_view caption) = 0;

    // Rows show an item's title as a menu would (ShownTitle); `text` and `old` are titles.
    // The new row's index (negative when the list gives none); out of space throws
    // std::bad_alloc with nothing added.
    virtual std::intptr_t AddRow(std::uint16_t button, std::string_view text) = 0;
    // A row that cannot take the new text gets `old` back, and std::bad_alloc is thrown.
    virtual void ReplaceRow(std::uint16_t button, int row, std::string_view text,
                            std::string_view old) = 0;
    virtual void DeleteRow(std::uint16_t button, int row) = 0;
};

}  // namespace qm
