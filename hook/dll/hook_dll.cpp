// The Win32 hook DLL: copies each retrieved MSG into the portable filter, acts on its verdict
// and copies the message number back; plus the reading of menus inside their own process.
#include "hook/dll/hook_dll.h"

#include <memory>
#include <new>

#include "hook/dll/excluded_programs.h"
#include "hook/dll/menu_reader.h"
#include "hook/dll/popup_trace.h"
#include "hook/dll/shared_section.h"
#include "hook/dll/thread_hooks.h"
#include "hook/hook_words.h"
#include "hook/private_messages.h"
#include "hook/retrieval_filter.h"

namespace {

using qm::dll::Shared;
using qm::dll::TheShared;

HINSTANCE g_module = nullptr;
// The hooks this process installed, looked after on the installing thread.
std::unique_ptr<qm::dll::ThreadHooks> g_hooks;
// True in a process that installs hooks: the program, and the companion for 32-bit threads.
bool g_installer = false;
// The words the program uses while it has no shared section (the hook is then not installed).
qm::SharedHookState g_unshared;
// This process's identifier, read once: the hook compares it on every message.
DWORD g_thisProcess = 0;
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
        if (message == qm::kUmQueryButton) QM_TRACE(kTraceQuerySent);
        if (!SendMessageTimeoutW(reinterpret_cast<HWND>(main), message, wParam, lParam,
                                 SMTO_ABORTIFHUNG | SMTO_NORMAL, timeoutMs, &answer)) {
            return std::nullopt;
        }
        if (message == qm::kUmQueryButton) QM_TRACE(kTraceQueryAnswered);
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
        AllowSetForegroundWindow(TheShared()->programProcess.load());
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

// Where the hook's code cannot run in a process of the other width, Windows runs it in the
// installing thread for that process's messages: those are not this process's to filter.
bool IsForeign(const MSG& m) {
    if (!g_installer || m.hwnd == nullptr) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(m.hwnd, &process);
    return process != g_thisProcess;
}

// Nearly every message of every application other than the program: passed on after a few
// compares.
bool LeftAlone(const MSG& m, bool removing, const Shared& shared) {
    return g_thisProcess != shared.programProcess.load(std::memory_order_relaxed) &&
           qm::FilterLeavesAlone(m.message, removing, qm::dll::ReadMenuMessage(), shared.hook);
}

void Filter(MSG& m, bool removing, Shared& shared) {
    if (m.message == WM_MBUTTONDOWN && removing) QM_TRACE_PRESS(m.time);
    const qm::Retrieval how{removing, g_thisProcess == shared.programProcess.load(),
                            qm::dll::ReadMenuMessage()};
    Win32HookHost host;
    const qm::FilterVerdict verdict = qm::FilterRetrieved(ToRecord(m), how, shared.hook, host);
    switch (verdict.action) {
        case qm::FilterAction::kAnswerMenuRead: qm::dll::AnswerMenuRead(m, shared.mailbox); break;
        case qm::FilterAction::kSwapQueued: {
            MSG queued;
            PeekMessageW(&queued, m.hwnd, m.message, m.message, PM_REMOVE | PM_NOYIELD);
            PostMessageW(m.hwnd, verdict.message, m.wParam, m.lParam);
            break;
        }
        case qm::FilterAction::kNone: break;
    }
    m.message = verdict.message;
}

// A process hooked before the user listed its program: everything passes on as without the
// hook. Never the program's own, whose popup needs the rules.
bool ExcludedHere(const Shared& shared) {
    return g_thisProcess != shared.programProcess.load(std::memory_order_relaxed) &&
           qm::dll::ThisProcessExcluded(shared.hook);
}

// Out of line, so that the messages passed on at once cost their compares and no frame.
[[gnu::noinline]] void FilterUnlessForeign(MSG& m, bool removing, Shared& shared) {
    if (g_filtering || IsForeign(m)) return;
    g_filtering = true;
    Filter(m, removing, shared);
    g_filtering = false;
}

LRESULT CALLBACK GetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        MSG& m = *reinterpret_cast<MSG*>(lParam);
        const bool removing = (wParam & PM_REMOVE) != 0;
        Shared* shared = TheShared();
        if (shared != nullptr && !LeftAlone(m, removing, *shared) && !ExcludedHere(*shared)) {
            FilterUnlessForeign(m, removing, *shared);
        }
    }
    // Passed on in every case: on Win32 every hook of the chain must see the message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

QUIKMN_HOOK_API qm::SharedHookState* QmHookState() {
    Shared* shared = TheShared();
    return shared != nullptr ? &shared->hook : &g_unshared;
}

QUIKMN_HOOK_API int QmCreateShared() {
    switch (qm::dll::CreateSharedSection()) {
        case qm::dll::SectionMade::kMade: break;
        case qm::dll::SectionMade::kNameTaken: return kQmSectionNameTaken;
        case qm::dll::SectionMade::kFailed: return kQmSectionFailed;
    }
    Shared& shared = *TheShared();
    qm::ResetHookState(shared.hook);
    qm::ResetMailbox(shared.mailbox.words);
    // Whatever the program set so far, which is nothing at its start and everything when the
    // section comes later: its words carried over, so that both ways end alike.
    qm::SetMainWindow(shared.hook, qm::MainWindow(g_unshared));
    qm::SetEmulationMode(shared.hook, g_unshared.emulationMode.load());
    char names[qm::SharedProgramList::kMaxBytes + 1];
    if (g_unshared.excludedPrograms.Read(names)) qm::SetExcludedPrograms(shared.hook, names);
    shared.programProcess = GetCurrentProcessId();
    return kQmSectionMade;
}

QUIKMN_HOOK_API BOOL QmInstallHook(HWND main) {
    Shared* shared = TheShared();
    if (shared == nullptr) return FALSE;
    if (g_hooks != nullptr) return TRUE;
    if (GetCurrentProcessId() == shared->programProcess.load()) {
        qm::SetMainWindow(shared->hook, reinterpret_cast<qm::Hwnd>(main));
    }
    g_installer = true;
    try {
        auto hooks = std::make_unique<qm::dll::ThreadHooks>();
        if (!hooks->Start()) return FALSE;
        g_hooks = std::move(hooks);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

QUIKMN_HOOK_API HHOOK QmHookThread(DWORD thread) {
    if (TheShared() == nullptr) return nullptr;
    g_installer = true;
    return SetWindowsHookExW(WH_GETMESSAGE, GetMsgProc, g_module, thread);
}

QUIKMN_HOOK_API BOOL QmProgramFileOf(HANDLE process, char* out, int capacity) {
    return capacity > 0 && qm::dll::ProgramFileOf(process, out, static_cast<std::size_t>(capacity));
}

QUIKMN_HOOK_API void QmRemoveHook() {
    if (g_hooks == nullptr) return;
    g_hooks.reset();
    Shared* shared = TheShared();
    if (shared != nullptr && GetCurrentProcessId() == shared->programProcess.load()) {
        qm::SetMainWindow(shared->hook, qm::kNoWindow);
    }
}

QUIKMN_HOOK_API void QmFollowListChange() {
    if (g_hooks != nullptr) g_hooks->FollowListChange();
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        g_thisProcess = GetCurrentProcessId();
        // Nothing else under the loader lock: the section is mapped, and the menu read's
        // message registered, by whichever thread looks first (TheShared).
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
