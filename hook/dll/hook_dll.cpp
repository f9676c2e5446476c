// The Win32 hook DLL: copies each retrieved MSG into the portable filter, acts on its verdict
// and copies the message number back; plus the reading of menus inside their own process.
#include "hook/dll/hook_dll.h"

#include "hook/dll/menu_reader.h"
#include "hook/dll/shared_section.h"
#include "hook/retrieval_filter.h"

namespace {

using qm::dll::Shared;

// Shared by every process that loads this DLL: the section is marked shared.
__attribute__((section(".shr"), shared)) Shared g_shared{};

HINSTANCE g_module = nullptr;
UINT g_readMenuMessage = 0;
// Set while this thread runs the filter, so that its own PeekMessage is not filtered again.
thread_local bool g_filtering = false;

class Win32HookHost final : public qm::HookHost {
  public:
    // The adapter passes every call on itself, after the rules.
    std::intptr_t CallNextHook(int, std::uintptr_t, qm::Msg*) noexcept override { return 0; }
    std::optional<std::intptr_t> SendToMain(qm::Hwnd main, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam,
                                            std::uint32_t timeoutMs) noexcept override {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(reinterpret_cast<HWND>(main), message, wParam, lParam,
                                 SMTO_ABORTIFHUNG | SMTO_NORMAL, timeoutMs, &answer)) {
            return std::nullopt;
        }
        return static_cast<std::intptr_t>(answer);
    }
    void PostToMain(qm::Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam) noexcept override {
        PostMessageW(reinterpret_cast<HWND>(main), message, wParam, lParam);
    }
    bool IsWindowAlive(qm::Hwnd window) noexcept override {
        return IsWindow(reinterpret_cast<HWND>(window)) != FALSE;
    }
    std::uint32_t Now() noexcept override { return GetTickCount(); }
    void LetProgramTakeForeground() noexcept override {
        AllowSetForegroundWindow(g_shared.programProcess);
    }
};

qm::Msg ToRecord(const MSG& m) {
    return {reinterpret_cast<qm::Hwnd>(m.hwnd),
            m.message,
            m.wParam,
            m.lParam,
            m.time,
            {static_cast<std::int16_t>(m.pt.x), static_cast<std::int16_t>(m.pt.y)}};
}

void Filter(MSG& m, bool removing) {
    const qm::Retrieval how{removing, GetCurrentProcessId() == g_shared.programProcess,
                            g_readMenuMessage};
    Win32HookHost host;
    const qm::FilterVerdict verdict = qm::FilterRetrieved(ToRecord(m), how, g_shared.hook, host);
    switch (verdict.action) {
        case qm::FilterAction::kAnswerMenuRead:
            qm::dll::AnswerMenuRead(m, g_shared.mailbox);
            break;
        case qm::FilterAction::kSwapQueued: {
            MSG queued;
            PeekMessageW(&queued, m.hwnd, m.message, m.message, PM_REMOVE | PM_NOYIELD);
            PostMessageW(m.hwnd, verdict.message, m.wParam, m.lParam);
            break;
        }
        case qm::FilterAction::kNone:
            break;
    }
    m.message = verdict.message;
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

QUIKMN_HOOK_API void QmResetShared() {
    qm::ResetHookState(g_shared.hook);
    qm::ResetMailbox(g_shared.mailbox.words);
    // The hook of a killed copy died with it; its handle means nothing any more.
    g_shared.installed = nullptr;
    g_shared.programProcess = GetCurrentProcessId();
}

QUIKMN_HOOK_API BOOL QmInstallHook(HWND main) {
    const DWORD self = GetCurrentProcessId();
    if (g_shared.installed != nullptr && g_shared.programProcess == self) return TRUE;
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
