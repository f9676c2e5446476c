/*
 * Reads a menu's entries from inside the process that owns its window, through a message hook and
 * a memory section shared by the processes that load this DLL. The caller hooks the window's
 * thread, then hands RunMenuRequest a request that writes the menu handle into the shared block
 * and posts a registered message carrying a serial. The hook procedure, running on the target
 * thread, recognises that message, reads the menu and publishes the entries between BeginAnswer
 * and EndAnswer. The caller then copies them out and removes the hook.
 */
#include "probe_hook.h"

#include <algorithm>
#include <iterator>

#include "hook/menu_mailbox.h"

namespace {

constexpr int kMaxEntries = 512;

struct ProbeShared {
    qm::MenuMailboxWords words;
    HMENU menu;  // the request
    int count;   // the answer
    QmMenuEntry entries[kMaxEntries];
};

// One copy serves both processes, unlike the two globals below, which DllMain fills in separately
// for each process.
__attribute__((section(".shr"), shared)) ProbeShared g_probe{};

HINSTANCE g_module = nullptr;
UINT g_readEntriesMessage = 0;

int ReadEntries(HMENU menu, QmMenuEntry* out) {
    // GetMenuItemCount gives -1 on failure; the loop then does nothing and the final max turns the
    // result into 0.
    const int count = std::min(GetMenuItemCount(menu), kMaxEntries);
    for (int position = 0; position < count; ++position) {
        QmMenuEntry& entry = out[position];
        // The caller's array is uninitialised, so clearing leaves empty text and a zero rectangle
        // if a call below fails.
        entry = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = entry.text;
        info.cch = static_cast<UINT>(std::size(entry.text));
        GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &entry.rect);
        entry.id = static_cast<std::uint16_t>(info.wID);
        // The kept bits all fit in 16: a checked, grayed radio item gives 0x200 | 0x8 | 0x3 =
        // 0x20B.
        entry.flags = static_cast<std::uint16_t>(
            (info.fType & MFT_SEPARATOR ? MF_SEPARATOR : 0) | (info.hSubMenu ? MF_POPUP : 0) |
            (info.fType & MFT_RADIOCHECK) |
            (info.fState & (MFS_CHECKED | MFS_GRAYED | MFS_HILITE)));
    }
    return std::max(count, 0);
}

LRESULT CALLBACK ProbeGetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
    auto& m = *reinterpret_cast<MSG*>(lParam);
    // A peek without PM_REMOVE leaves the message queued to be seen again, so only its removal is
    // answered.
    if (code == HC_ACTION && (wParam & PM_REMOVE) && m.message == g_readEntriesMessage) {
        m.message = WM_NULL;
        const auto serial = static_cast<std::uint32_t>(m.wParam);
        // Filled locally first, so the shared entries stay untouched unless BeginAnswer accepts
        // the serial.
        QmMenuEntry read[kMaxEntries];
        if (qm::IsAsked(g_probe.words, serial)) {
            const int count = ReadEntries(g_probe.menu, read);
            if (qm::BeginAnswer(g_probe.words, serial)) {
                std::copy_n(read, count, g_probe.entries);
                g_probe.count = count;
                qm::EndAnswer(g_probe.words, serial);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class TickClock final : public qm::MailboxClock {
public:
    std::uint32_t Now() noexcept override { return GetTickCount(); }
    void Pause() noexcept override { Sleep(1); }
};

class EntriesRequest final : public qm::MenuRequest {
public:
    EntriesRequest(HWND window, HMENU menu, QmMenuEntry* out, int capacity)
        : window_(window), menu_(menu), out_(out), capacity_(capacity) {}
    void Write() noexcept override {
        g_probe.menu = menu_;
        g_probe.count = 0;
    }
    bool Post(std::uint32_t serial) noexcept override {
        return PostMessageW(window_, g_readEntriesMessage, serial, 0) != FALSE;
    }
    int Take() noexcept override {
        // With 12 entries and a capacity of 5, 5 are copied; a negative capacity counts as 0.
        const int copied = std::min(g_probe.count, std::max(capacity_, 0));
        std::copy_n(g_probe.entries, copied, out_);
        return copied;
    }

private:
    HWND window_;
    HMENU menu_;
    QmMenuEntry* out_;
    int capacity_;
};

}  // namespace

QUIKMN_PROBE_API int QmProbeReadMenuEntries(HWND window, HMENU menu, QmMenuEntry* out, int capacity,
                                            DWORD timeoutMs) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (thread == 0) return -1;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, ProbeGetMsgProc, g_module, thread);
    if (hook == nullptr) return -1;
    TickClock clock;
    EntriesRequest request(window, menu, out, capacity);
    const int count = qm::RunMenuRequest(g_probe.words, clock, timeoutMs, request);
    UnhookWindowsHookEx(hook);
    return count;
}

QUIKMN_PROBE_API HHOOK QmProbeHookPassingOn(DWORD thread) {
    return SetWindowsHookExW(WH_GETMESSAGE, PassOn, g_module, thread);
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        // Registering the same string yields the same number in both processes, so the posted
        // message is recognised without sharing the value.
        g_readEntriesMessage = RegisterWindowMessageW(L"QuikmnProbeReadEntries");
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
