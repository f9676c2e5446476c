// Whether a middle or right press belongs to a registered application with items for it.
#include <new>

#include "hook/shared_state.h"
#include "app/mausex_app.h"
#include "ui/mausex_dlg.h"
#include "ui/message_box.h"

namespace qm {

namespace {

// Captions are read into 64-byte buffers: 63 bytes and the terminating zero.
constexpr std::size_t kCaptionBytes = 63;

}  // namespace

std::intptr_t CMausexDlg::OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam) {
    if (m_pTargetReg != nullptr) return 0;
    const Hwnd window = wParam;
    // Only the hook's own queries may make a target pending: one sent by anybody else would
    // leave a target that no popup ever clears, and every later click would be refused.
    if (platform_.HookState().g_hwndQuery.load() != window || window == kNoWindow) return 0;
    const auto code = static_cast<std::uint16_t>(lParam & 0xFFFF);
    try {
        if (platform_.BelongsToThisProgram(window)) return 0;
        Hwnd current = window;
        for (;;) {
            if (platform_.GetExStyle(current) & kWsExDlgModalFrame) return 0;
            const Hwnd parent = platform_.GetParent(current);
            if (parent == kNoWindow) break;
            current = parent;
        }
        const std::string caption = platform_.GetWindowText(current, kCaptionBytes);
        int nameLength = 0;
        int index = 0;
        if (!app_.m_pRegList->FindAppForCaption(caption, nameLength, index)) return 0;
        CRegData* reg = app_.m_pRegList->GetAt(index);
        if (reg->GetItemList(code).GetSize() == 0) return 0;
        m_pTargetReg = reg;
        m_hwndTarget = current;
        m_nTargetButton = code;
        // On Win32 the hook stops waiting after a while; if it already has, no popup message
        // will come for this target.
        if (platform_.HookState().g_hwndQuery.load() != window) {
            ClearTarget();
            return 0;
        }
        return 1;
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, m_hWnd, kIdsMemoryError, kErrorBoxStyle);
        ClearTarget();
        return 0;
    }
}

}  // namespace qm
