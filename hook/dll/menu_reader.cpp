// Menus can only be read inside the process that owns them (Wine keeps them there), so a read
// is a request posted to the owner's window and answered by the hook running in that process.
#include "hook/dll/menu_reader.h"

#include <algorithm>
#include <new>

#include "hook/dll/popup_trace.h"
#include "hook/menu_states.h"
#include "hook/msg_hook.h"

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
    Hmenu GetSystemMenu(Hwnd window) override {
        return reinterpret_cast<Hmenu>(::GetSystemMenu(reinterpret_cast<HWND>(window), FALSE));
    }
    std::uint32_t GetWindowStyle(Hwnd window) override {
        return static_cast<std::uint32_t>(
            GetWindowLongW(reinterpret_cast<HWND>(window), GWL_STYLE));
    }
};

// Whether an application put commands of its own into its window menu: the system's have
// identifiers from SC_SIZE up.
bool HoldsOwnCommands(HMENU windowMenu) {
    const int count = GetMenuItemCount(windowMenu);
    for (int position = 0; position < count; ++position) {
        const UINT id = GetMenuItemID(windowMenu, position);
        if (id != 0 && id < SC_SIZE) return true;
    }
    return false;
}

// Applications bring their menus up to date when a menu opens; some (Wine's notepad among
// them) only when each drop-down opens, so each one is told it is about to open as well.
// Told here, inside the application, rather than sent from the program: a message sent across
// processes waits for the application's thread to be scheduled, and once more for the answer.
void BringMenusUpToDate(HWND window) {
    // A window of this thread (IsThisThreadsWindow): each send is a call, bounded all the same.
    auto tell = [window](UINT message, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kQueryTimeoutMs,
                            &ignored);
    };
    HMENU bar = GetMenu(window);
    tell(WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    const int count = bar ? GetMenuItemCount(bar) : 0;
    for (int position = 0; position < count; ++position) {
        if (HMENU sub = GetSubMenu(bar, position)) {
            tell(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(position, FALSE));
        }
    }
    // The window's own menu too, as it opens, where the application added to it ("always on
    // top" is checked then): a slow application is told no more than it must.
    if (HMENU own = GetSystemMenu(window, FALSE); own != nullptr && HoldsOwnCommands(own)) {
        tell(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(own), MAKELPARAM(0, TRUE));
    }
}

// The request's words are anyone's to write: only a window of the thread that answers is
// read, so that no request makes this application send to another and wait on it.
bool IsThisThreadsWindow(HWND window) {
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void SignalAnswer() {
    if (HANDLE signal = AnswerSignal()) SetEvent(signal);
}

// By command, so that the drop-downs of the menu bar are searched too; then the window's own
// menu.
void AnswerTitleRead(std::uint32_t serial, HWND window, MenuMailbox& mailbox) {
    wchar_t title[kQmMenuTitleChars] = L"";
    int length = 0;
    for (const HMENU menu : {GetMenu(window), GetSystemMenu(window, FALSE)}) {
        if (menu != nullptr && length <= 0) {
            length = GetMenuStringW(menu, mailbox.id, title, kQmMenuTitleChars, MF_BYCOMMAND);
        }
    }
    if (!BeginAnswer(mailbox.words, serial)) return;
    std::copy_n(title, kQmMenuTitleChars, mailbox.answer.title);
    mailbox.answer.count = std::clamp(length, 0, kQmMenuTitleChars - 1);
    EndAnswer(mailbox.words, serial);
    SignalAnswer();
}

}  // namespace

void AnswerMenuRead(const MSG& m, MenuMailbox& mailbox) {
    const auto serial = static_cast<std::uint32_t>(m.wParam);
    const MenuRead kind = mailbox.kind;
    const auto window = reinterpret_cast<HWND>(mailbox.window.load());
    // A request of no kind there is, or for another thread's window, is left unanswered.
    if ((kind != MenuRead::kStates && kind != MenuRead::kTitle) || !IsThisThreadsWindow(window)) {
        return;
    }
    if (!TakeRequest(mailbox.words, serial)) return;  // a request given up already
    if (kind == MenuRead::kTitle) return AnswerTitleRead(serial, window, mailbox);
    QM_TRACE(kTraceReadBegins);
    MenuStateTable table;
    try {
        BringMenusUpToDate(window);
        QM_TRACE(kTraceMenusUpToDate);
        Win32MenuAccess access;
        CollectMenuStates(access, reinterpret_cast<Hwnd>(window), table);
    } catch (const std::bad_alloc&) {
        table.clear();
    }
    if (!BeginAnswer(mailbox.words, serial)) return;
    mailbox.answer.count =
        static_cast<std::int32_t>(FlattenMenuStates(table, mailbox.answer.states));
    EndAnswer(mailbox.words, serial);
    SignalAnswer();
    QM_TRACE(kTraceReadAnswered);
}

}  // namespace qm::dll

namespace {

bool PostRead(HWND window, std::uint32_t serial) {
    return PostMessageW(window, qm::dll::ReadMenuMessage(), serial, 0) != FALSE;
}

class StatesRequest final : public qm::MenuRequest {
public:
    StatesRequest(qm::dll::MenuMailbox& mailbox, HWND window, QmMenuState* out, int capacity)
        : mailbox_(mailbox), window_(window), out_(out), capacity_(capacity) {}
    void Write() noexcept override {
        mailbox_.kind = qm::dll::MenuRead::kStates;
        mailbox_.window = reinterpret_cast<qm::Hwnd>(window_);
        mailbox_.answer.count = 0;
    }
    bool Post(std::uint32_t serial) noexcept override { return PostRead(window_, serial); }
    int Take() noexcept override { return qm::TakeStates(mailbox_.answer, out_, capacity_); }

private:
    qm::dll::MenuMailbox& mailbox_;
    HWND window_;
    QmMenuState* out_;
    int capacity_;
};

class TitleRequest final : public qm::MenuRequest {
public:
    TitleRequest(qm::dll::MenuMailbox& mailbox, HWND window, WORD id, wchar_t* out, int capacity)
        : mailbox_(mailbox), window_(window), id_(id), out_(out), capacity_(capacity) {}
    void Write() noexcept override {
        mailbox_.kind = qm::dll::MenuRead::kTitle;
        mailbox_.window = reinterpret_cast<qm::Hwnd>(window_);
        mailbox_.id = id_;
        mailbox_.answer.count = 0;
    }
    bool Post(std::uint32_t serial) noexcept override { return PostRead(window_, serial); }
    int Take() noexcept override { return qm::TakeTitle(mailbox_.answer, out_, capacity_); }

private:
    qm::dll::MenuMailbox& mailbox_;
    HWND window_;
    WORD id_;
    wchar_t* out_;
    int capacity_;
};

// -1 while the program's section is not there to ask through.
template <typename Request, typename... Args>
int Ask(DWORD timeoutMs, DWORD takenTimeoutMs, Args... args) {
    qm::dll::Shared* shared = qm::dll::TheShared();
    if (shared == nullptr) return -1;
    qm::dll::TickClock clock;
    Request request(shared->mailbox, args...);
    return qm::RunMenuRequest(shared->mailbox.words, clock, timeoutMs, request, takenTimeoutMs);
}

}  // namespace

QUIKMN_HOOK_API int QmReadMenuStates(HWND window, QmMenuState* out, int capacity, DWORD timeoutMs,
                                     DWORD takenTimeoutMs) {
    return Ask<StatesRequest>(timeoutMs, takenTimeoutMs, window, out, capacity);
}

QUIKMN_HOOK_API int QmReadMenuTitle(HWND window, WORD id, wchar_t* out, int capacity,
                                    DWORD timeoutMs) {
    return Ask<TitleRequest>(timeoutMs, timeoutMs, window, id, out, capacity);
}
