#include "popup/target_lookup.h"

#include "platform/messages.h"

namespace qm {

namespace {

// Captions are read into 64-byte buffers: 63 bytes and the terminating zero.
constexpr std::size_t kCaptionBytes = 63;

}  // namespace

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
    const std::string caption = windows.GetWindowText(current, kCaptionBytes);
    int nameLength = 0;
    int index = 0;
    // The program file only when no caption registration matches: a caption is more
    // particular, and the program file costs a read on a process's first click.
    if (!store.FindAppForCaption(caption, nameLength, index) &&
        !store.FindAppForProgram(windows.GetProgramFile(current), index)) {
        return std::nullopt;
    }
    const CRegData* reg = store.GetAt(index);
    if (reg->GetItemList(button).GetSize() == 0) return std::nullopt;
    return PopupTarget{reg, current, button};
}

}  // namespace qm
