#include "ui/app_combo.h"

#include "platform/control_messages.h"

namespace qm {

namespace {

template <class Match>
int FirstEntry(Platform& platform, Hwnd combo, Match matches) {
    const auto count = static_cast<int>(platform.SendMessage(combo, kCbGetCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (matches(platform.GetComboEntryText(combo, i))) return i;
    }
    return -1;
}

}  // namespace

int FindComboEntry(Platform& platform, Hwnd combo, std::string_view text) {
    return FirstEntry(platform, combo, [text](const std::string& entry) { return entry == text; });
}

int FindComboEntryForCaption(Platform& platform, Hwnd combo, std::string_view caption) {
    return FirstEntry(platform, combo,
                      [caption](const std::string& entry) { return caption.starts_with(entry); });
}

}  // namespace qm
