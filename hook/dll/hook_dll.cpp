// The Win32 hook DLL: a thin adapter from the platform's retrieval hook to the rule function,
// plus the reading of menus inside the process that owns them.
#include "hook/dll/hook_dll.h"

#include "hook/dll/menu_reader.h"
#include "hook/dll/shared_section.h"
#include "hook/msg_hook.h"

namespace {

using qm::dll::Shared;

// Shared by every process that loads this DLL: the section is marked shared.
__attribute__((section(".shr"), shared)) Shared g_shared{};

HINSTANCE g_module = nullptr;
UINT g_readMenuMessage = 0;
// Set while this thread runs the filter, so that its own PeekMessage is not filtered again.
thread_local bool g_filtering = false;

bool IsMouse(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

constexpr UINT kQueryTimeoutMs = 300;

class Win32HookHost final : public qm::HookHost {
public:
    // The adapter passes every call on itself, after the rules.
    std::intptr_t CallNextHook(int, std::uintptr_t, qm::Msg*) noexcept override { return 0; }
    // A busy or vanished program must not hang the application the press belongs to.
    std::intptr_t SendToMain(qm::Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) noexcept override {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(reinterpret_cast<HWND>(main), message, wParam, lParam,
                                 SMTO_ABORTIFHUNG | SMTO_NORMAL, kQueryTimeoutMs, &answer)) {
            return 0;
        }
        return static_cast<std::intptr_t>(answer);
    }
    void PostToMain(qm::Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam) noexcept override {
        PostMessageW(reinterpret_cast<HWND>(main), message, wParam, lParam);
    }
};

// Runs the rules on the record; they only ever change its message number. While this program
// tracks its popup, its mouse messages go to the popup's own window in screen coordinates; the
// rules expect them on the main window, so that is what they are shown.
void ApplyRules(MSG& m, bool ownPopup) {
    qm::Msg record{reinterpret_cast<qm::Hwnd>(m.hwnd), m.message, m.wParam, m.lParam, m.time,
                   {static_cast<std::int16_t>(m.pt.x), static_cast<std::int16_t>(m.pt.y)}};
    if (ownPopup && IsMouse(m.message)) record.hwnd = g_shared.hook.g_hwndMain.load();
    Win32HookHost host;
    qm::MsgHookProc(HC_ACTION, PM_REMOVE, &record, g_shared.hook, host);
    m.message = record.message;
}

// The menu loop acts on what it peeks and then removes by that message number. The rules that
// turn one mouse message into another must therefore act at the peek, and swap the queued
// message for the rewritten one, or the loop never gets rid of it. Every other rule waits for
// the removal: what the loop does with those messages meanwhile is harmless (it ignores other
// buttons, and closes on Escape itself).
void FilterPeekDuringPopup(MSG& m) {
    const UINT peeked = m.message;
    if (peeked != WM_MOUSEMOVE && peeked != WM_MBUTTONUP && peeked != WM_RBUTTONUP) return;
    ApplyRules(m, true);
    if (m.message == peeked) return;
    MSG original;
    PeekMessageW(&original, m.hwnd, peeked, peeked, PM_REMOVE | PM_NOYIELD);
    PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
}

// While a button that was pressed in another application is held, the windowing system keeps
// sending the mouse to that application instead of to the popup; the popup relies on having
// the mouse, so it is handed over, in the screen coordinates the popup works in.
void ForwardToPopup(MSG& m) {
    PostMessageW(reinterpret_cast<HWND>(g_shared.hook.g_hwndMain.load()), m.message, m.wParam,
                 MAKELPARAM(m.pt.x, m.pt.y));
    m.message = WM_NULL;
}

void Filter(MSG& m, bool removing) {
    if (m.message == g_readMenuMessage) {
        if (removing) qm::dll::AnswerMenuRead(m, g_shared.mailbox);
        return;
    }
    const bool popupActive = g_shared.hook.g_bPopupActive.load() != 0;
    const bool ownPopup = popupActive && GetCurrentProcessId() == g_shared.programProcess;
    if (popupActive && !ownPopup && IsMouse(m.message)) {
        if (removing) ForwardToPopup(m);
        return;
    }
    if (!removing) {
        if (ownPopup) FilterPeekDuringPopup(m);
        return;
    }
    ApplyRules(m, ownPopup);
}

LRESULT CALLBACK GetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && !g_filtering) {
        g_filtering = true;
        Filter(*reinterpret_cast<MSG*>(lParam), (wParam & PM_REMOVE) != 0);
        g_filtering = false;
    }
    // Passed on in every case: on Win32 every hook of the chain must see the message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

namespace qm::dll {

Shared& TheShared() { return g_shared; }
UINT ReadMenuMessage() { return g_readMenuMessage; }

}  // namespace qm::dll

QUIKMN_HOOK_API qm::SharedHookState* QmHookState() { return &g_shared.hook; }

QUIKMN_HOOK_API BOOL QmInstallHook(HWND main) {
    const DWORD self = GetCurrentProcessId();
    if (g_shared.installed != nullptr && g_shared.programProcess == self) return TRUE;
    // The section outlives a program that was killed while hooked (other processes still hold
    // the DLL): its hook died with it, and none of its words may carry over.
    g_shared.hook.g_bCaptureMode = 0;
    g_shared.hook.g_bPopupActive = 0;
    g_shared.hook.g_bPopupJustOpened = 0;
    g_shared.hook.g_hwndQuery = 0;
    g_shared.hook.g_hwndMain = reinterpret_cast<qm::Hwnd>(main);
    g_shared.programProcess = self;
    g_shared.installed = SetWindowsHookExW(WH_GETMESSAGE, GetMsgProc, g_module, 0);
    return g_shared.installed != nullptr;
}

QUIKMN_HOOK_API void QmRemoveHook() {
    if (g_shared.installed == nullptr) return;
    UnhookWindowsHookEx(g_shared.installed);
    g_shared.installed = nullptr;
    g_shared.hook.g_hwndMain = 0;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        g_readMenuMessage = RegisterWindowMessageW(L"QuikmnReadMenu");
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
