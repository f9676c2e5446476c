#pragma once

#include <string_view>

#include "platform/dialog_controls.h"
#include "platform/messaging.h"

namespace qm {

// The index of the main window's combobox entry whose text is `text`, or -1. The combobox's
// own search ignores case and takes leading parts; registered names differ in exactly that.
int FindComboEntry(DialogControls& controls, Messaging& messages, Hwnd combo,
                   std::string_view text);
// The first entry, in the combobox's order, whose text is the caption or a leading part of it;
// -1 for none.
int FindComboEntryForCaption(DialogControls& controls, Messaging& messages, Hwnd combo,
                             std::string_view caption);

}  // namespace qm
