// Menus can only be read inside the process that owns them (Wine keeps them there), so a read
// is a request posted to the owner's window and answered by the hook running in that process.
#include "hook/dll/menu_reader.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "hook/menu_states.h"

namespace qm::dll {

namespace {

class Win32MenuAccess final : public MenuAccess {
public:
    Hmenu GetMenu(Hwnd window) override {
        return reinterpret_cast<Hmenu>(::GetMenu(reinterpret_cast<HWND>(window)));
    }
    Hmenu GetSubMenu(Hmenu menu, int position) override {
        return reinterpret_cast<Hmenu>(::GetSubMenu(reinterpret_cast<HMENU>(menu), position));
    }
    int GetMenuItemCount(Hmenu menu) override {
        return ::GetMenuItemCount(reinterpret_cast<HMENU>(menu));
    }
    std::uint16_t GetMenuItemID(Hmenu menu, int position) override {
        const UINT id = ::GetMenuItemID(reinterpret_cast<HMENU>(menu), position);
        return id == static_cast<UINT>(-1) ? kMenuIdSubmenu : static_cast<std::uint16_t>(id);
    }
    std::uint32_t GetMenuState(Hmenu menu, std::uint16_t id, std::uint32_t flags) override {
        return ::GetMenuState(reinterpret_cast<HMENU>(menu), id, flags);
    }
};

// Applications bring their menus up to date when a menu opens; some (Wine's notepad among
// them) only when each drop-down opens, so each one is told it is about to open.
void BringMenusUpToDate(HWND window) {
    HMENU bar = GetMenu(window);
    const int count = bar ? GetMenuItemCount(bar) : 0;
    for (int position = 0; position < count; ++position) {
        if (HMENU sub = GetSubMenu(bar, position)) {
            SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub),
                         MAKELPARAM(position, FALSE));
        }
    }
}

int ReadStates(HWND window, QmMenuState* out) {
    BringMenusUpToDate(window);
    MenuStateTable table;
    Win32MenuAccess access;
    CollectMenuStates(access, reinterpret_cast<Hwnd>(window), table);
    int count = 0;
    for (const auto& [id, state] : table) {
        if (count == kMaxStates) break;
        out[count++] = {id, state};
    }
    return count;
}

// `window` is the menu bar's window, none for a popup.
int ReadEntries(HWND window, HMENU menu, QmMenuEntry* out) {
    const int count = std::min(GetMenuItemCount(menu), kMaxEntries);
    for (int position = 0; position < count; ++position) {
        QmMenuEntry& entry = out[position];
        entry = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = entry.text;
        info.cch = static_cast<UINT>(std::size(entry.text));
        GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        GetMenuItemRect(window, menu, static_cast<UINT>(position), &entry.rect);
        entry.id = static_cast<std::uint16_t>(info.wID);
        entry.flags = static_cast<std::uint16_t>((info.fType & MFT_SEPARATOR ? MF_SEPARATOR : 0) |
                                                 (info.hSubMenu ? MF_POPUP : 0) |
                                                 (info.fState & (MFS_CHECKED | MFS_GRAYED)));
    }
    return std::max(count, 0);
}

// Claims the mailbox, posts the request to the window and waits for the answer, which `copy`
// takes out before the mailbox is given up. -1 when nobody answered in time.
template <class Copy>
int Request(MenuRequest kind, HWND window, HMENU menu, DWORD timeoutMs, Copy copy) {
    MenuMailbox& mailbox = TheShared().mailbox;
    const DWORD start = GetTickCount();
    auto late = [&] { return GetTickCount() - start > timeoutMs; };
    while (InterlockedCompareExchange(&mailbox.busy, 1, 0) != 0) {
        if (late()) return -1;
        Sleep(1);
    }
    const LONG serial = InterlockedIncrement(&mailbox.serial);
    mailbox.kind = static_cast<LONG>(kind);
    mailbox.window = window;
    mailbox.menu = menu;
    mailbox.count = 0;
    MemoryBarrier();
    bool answered = PostMessageW(window, ReadMenuMessage(), static_cast<WPARAM>(serial), 0);
    while (answered && InterlockedCompareExchange(&mailbox.answered, 0, 0) != serial) {
        if (late()) answered = false;
        Sleep(1);
    }
    const int result = answered ? copy(mailbox) : -1;
    InterlockedExchange(&mailbox.busy, 0);
    return result;
}

}  // namespace

void AnswerMenuRead(MSG& m, MenuMailbox& mailbox) {
    m.message = WM_NULL;
    if (static_cast<LONG>(m.wParam) != mailbox.serial || mailbox.busy == 0) return;
    try {
        mailbox.count = mailbox.kind == static_cast<LONG>(MenuRequest::kStates)
                            ? ReadStates(mailbox.window, mailbox.states)
                            : ReadEntries(nullptr, mailbox.menu, mailbox.entries);
    } catch (const std::bad_alloc&) {
        mailbox.count = 0;
    }
    MemoryBarrier();
    InterlockedExchange(&mailbox.answered, mailbox.serial);
}

template <class T>
int CopyOut(const T* from, int count, T* out, int capacity) {
    const int copied = std::min(count, capacity);
    std::copy_n(from, copied, out);
    return copied;
}

}  // namespace qm::dll

QUIKMN_HOOK_API int QmReadMenuStates(HWND window, QmMenuState* out, int capacity,
                                     DWORD timeoutMs) {
    using namespace qm::dll;
    return Request(MenuRequest::kStates, window, nullptr, timeoutMs,
                   [&](const MenuMailbox& m) { return CopyOut(m.states, m.count, out, capacity); });
}

QUIKMN_HOOK_API int QmReadMenuEntries(HWND window, HMENU menu, QmMenuEntry* out, int capacity,
                                      DWORD timeoutMs) {
    using namespace qm::dll;
    return Request(MenuRequest::kEntries, window, menu, timeoutMs,
                   [&](const MenuMailbox& m) { return CopyOut(m.entries, m.count, out, capacity); });
}
