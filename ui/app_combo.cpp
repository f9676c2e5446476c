/*
 * Searches a combobox entry by entry from the top, with the comparison passed in by each of the
 * two public functions.
 */
#include "ui/app_combo.h"

#include "platform/control_messages.h"

namespace qm {

namespace {

template <class Match>
int FirstEntry(DialogControls& controls, Messaging& messages, Hwnd combo, Match matches) {
    // A negative count, as from a control that reports an error, skips the loop and ends as not
    // found.
    const auto count = static_cast<int>(messages.SendMessage(combo, kCbGetCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (matches(controls.GetComboEntryText(combo, i))) return i;
    }
    return -1;
}

}  // namespace

int FindComboEntry(DialogControls& controls, Messaging& messages, Hwnd combo,
                   std::string_view text) {
    return FirstEntry(controls, messages, combo,
                      [text](const std::string& entry) { return entry == text; });
}

int FindComboEntryForCaption(DialogControls& controls, Messaging& messages, Hwnd combo,
                             std::string_view caption) {
    // For the caption "Editor - a.txt" the entry "Editor" matches and "editor" does not. An empty
    // entry would match any caption.
    return FirstEntry(controls, messages, combo,
                      [caption](const std::string& entry) { return caption.starts_with(entry); });
}

}  // namespace qm
