#include "popup/target_lookup.h"

#include "platform/messages.h"
#include "text/text_limits.h"

namespace qm {

std::optional<int> FindRegistration(Windowing& windows, const CRegList& store, Hwnd topLevel) {
    const std::string caption = windows.GetWindowText(topLevel, kMaxTextBytes);
    int nameLength = 0;
    int index = 0;
    // The program file only when no caption registration matches: a caption is more
    // particular, and the program file costs a read on a process's first click.
    if (!store.FindAppForCaption(caption, nameLength, index) &&
        !store.FindAppForProgram(windows.GetProgramFile(topLevel), index)) {
        return std::nullopt;
    }
    return index;
}

std::optional<PopupTarget> FindPopupTarget(Windowing& windows, const CRegList& store, Hwnd pressed,
                                           std::uint16_t button) {
    if (windows.BelongsToThisProgram(pressed)) return std::nullopt;
    Hwnd current = pressed;
    for (;;) {
        if (windows.GetExStyle(current) & kWsExDlgModalFrame) return std::nullopt;
        const Hwnd parent = windows.GetParent(current);
        if (parent == kNoWindow) break;
        current = parent;
    }
    const std::optional<int> index = FindRegistration(windows, store, current);
    if (!index) return std::nullopt;
    const CRegData* reg = store.GetAt(*index);
    if (reg->GetItemList(button).GetSize() == 0) return std::nullopt;
    return PopupTarget{reg, current, button};
}

}  // namespace qm
