#pragma once

#include <string_view>

#include "platform/platform.h"

namespace qm {

// The index of the main window's combobox entry whose text is `text`, or -1. The combobox's
// own search ignores case and takes leading parts; registered names differ in exactly that.
int FindComboEntry(Platform& platform, Hwnd combo, std::string_view text);
// The first entry, in the combobox's order, whose text is the caption or a leading part of it;
// -1 for none.
int FindComboEntryForCaption(Platform& platform, Hwnd combo, std::string_view caption);

}  // namespace qm
