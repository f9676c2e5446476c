#pragma once

#include <string>

#include "platform/types.h"

namespace qm {

class ComboEntries {
public:
    virtual ~ComboEntries() = default;
    // The text of entry `index` of a combobox (CB_GETLBTEXTLEN, then CB_GETLBTEXT); empty when
    // there is none.
    virtual std::string GetComboEntryText(Hwnd combo, int index) = 0;
};

}  // namespace qm
