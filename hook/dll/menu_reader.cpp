// Menus can only be read inside the process that owns them (Wine keeps them there), so a read
// is a request posted to the owner's window and answered by the hook running in that process.
#include "hook/dll/menu_reader.h"

#include <algorithm>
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

}  // namespace

void AnswerMenuRead(const MSG& m, MenuMailbox& mailbox) {
    const auto serial = static_cast<std::uint32_t>(m.wParam);
    if (!IsAsked(mailbox.words, serial)) return;  // a request given up already
    MenuStateTable table;
    try {
        const Hwnd window = mailbox.window.load();
        BringMenusUpToDate(reinterpret_cast<HWND>(window));
        Win32MenuAccess access;
        CollectMenuStates(access, window, table);
    } catch (const std::bad_alloc&) {
        table.clear();
    }
    if (!BeginAnswer(mailbox.words, serial)) return;
    mailbox.count = static_cast<std::int32_t>(FlattenMenuStates(table, mailbox.states));
    EndAnswer(mailbox.words, serial);
}

}  // namespace qm::dll

namespace {

class StatesRequest final : public qm::MenuRequest {
  public:
    StatesRequest(qm::dll::MenuMailbox& mailbox, HWND window, QmMenuState* out, int capacity)
        : mailbox_(mailbox), window_(window), out_(out), capacity_(capacity) {}
    void Write() noexcept override {
        mailbox_.window = reinterpret_cast<qm::Hwnd>(window_);
        mailbox_.count = 0;
    }
    bool Post(std::uint32_t serial) noexcept override {
        return PostMessageW(window_, qm::dll::ReadMenuMessage(), serial, 0) != FALSE;
    }
    int Take() noexcept override {
        const int copied = std::min(mailbox_.count, std::max(capacity_, 0));
        std::copy_n(mailbox_.states, copied, out_);
        return copied;
    }

  private:
    qm::dll::MenuMailbox& mailbox_;
    HWND window_;
    QmMenuState* out_;
    int capacity_;
};

}  // namespace

QUIKMN_HOOK_API int QmReadMenuStates(HWND window, QmMenuState* out, int capacity, DWORD timeoutMs) {
    qm::dll::Shared* shared = qm::dll::TheShared();
    if (shared == nullptr) return -1;
    qm::dll::TickClock clock;
    StatesRequest request(shared->mailbox, window, out, capacity);
    return qm::RunMenuRequest(shared->mailbox.words, clock, timeoutMs, request);
}
