#include "hook/dll/thread_hooks.h"

#include <algorithm>
#include <new>
#include <optional>

#include "hook/dll/excluded_programs.h"
#include "hook/dll/hook_dll.h"
#include "hook/dll/process_machine.h"
#include "hook/dll/shared_section.h"
#include "hook/hook_words.h"
#include "platform/message_hook.h"

namespace qm::dll {

namespace {

constexpr std::size_t kFewestToLookAt = 16;
constexpr DWORD kLookAgainMs = 1000;
// How long after the start or the last event the later look comes.
constexpr DWORD kLaterLookMs = 2000;

// The one ThreadHooks of this process, for the event procedure.
ThreadHooks* g_started = nullptr;

// The processes whose threads this process hooks: those of its own machine whose program the
// user has not listed, and its own. None when the process cannot be looked at now; `beyond`
// set for one that neither DLL can enter (an ARM64 one: the DLLs are x64 and x86).
std::optional<bool> HookedHere(DWORD process, bool* beyond = nullptr) {
    static const USHORT thisMachine = ProcessMachine(GetCurrentProcess());
    if (process == GetCurrentProcessId()) return true;
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) return std::nullopt;
    const SharedHookState* state = QmHookState();
    const USHORT machine = ProcessMachine(handle);
    if (beyond != nullptr) {
        *beyond = machine != 0 && machine != IMAGE_FILE_MACHINE_AMD64 &&
                  machine != IMAGE_FILE_MACHINE_I386;
    }
    // A list that cannot be read keeps nobody out: only the user's listing does.
    const bool hooked =
        machine == thisMachine && !IsExcludedProcess(handle, *state).value_or(false);
    CloseHandle(handle);
    return hooked;
}

std::uint32_t ListSerial() { return QmHookState()->excludedPrograms.Serial(); }

bool HasEnded(const OwnedHandle& thread) {
    return thread != nullptr && WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace

ThreadHooks::~ThreadHooks() {
    if (lookTimer_ != 0) KillTimer(nullptr, lookTimer_);
    if (g_started == this) g_started = nullptr;
}

bool ThreadHooks::Start() {
    // Before the look at the windows there are, so that none created in between is missed.
    creations_.reset(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnCreated,
                                     0, 0, WINEVENT_OUTOFCONTEXT));
    if (creations_ == nullptr) return false;
    g_started = this;
    listSerial_ = ListSerial();
    LookAtAll();
    lookAgainAt_ = std::max(kFewestToLookAt, 2 * threads_.size());
    ScheduleLaterLook();
    return true;
}

void CALLBACK ThreadHooks::OnCreated(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child,
                                     DWORD, DWORD) {
    if (g_started == nullptr || object != OBJID_WINDOW || child != CHILDID_SELF) return;
    if (window == nullptr || GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
    g_started->FollowListChange();
    g_started->Note(window);
    g_started->LookAgainNowAndThen();
    g_started->ScheduleLaterLook();
    g_started->ForgetEndedNowAndThen();
}

BOOL CALLBACK ThreadHooks::Visit(HWND window, LPARAM self) {
    reinterpret_cast<ThreadHooks*>(self)->Note(window);
    return TRUE;
}

void ThreadHooks::Note(HWND window) noexcept {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (thread == 0) return;
    const auto found = threads_.find(thread);
    // Without a handle its end cannot be told: a window of that thread identifier is looked
    // at as a new thread's.
    if (found != threads_.end() && found->second.settled && found->second.thread != nullptr &&
        !HasEnded(found->second.thread)) {
        return;
    }
    Note(thread, process, window);
}

void ThreadHooks::Note(DWORD thread, DWORD process, HWND window) noexcept {
    Hooked hooked{OwnedHandle(OpenThread(SYNCHRONIZE, FALSE, thread)), nullptr, process, true};
    bool beyond = false;
    const std::optional<bool> wanted = HookedHere(process, &beyond);
    if (beyond && window != nullptr) TellBeyond(window);
    if (wanted.value_or(false)) {
        // The thread's old entry goes first, unhooking it: never two hooks on one thread.
        threads_.erase(thread);
        hooked.hook.reset(QmHookThread(thread));
        const DWORD error = hooked.hook == nullptr ? GetLastError() : ERROR_SUCCESS;
        // Windows keeps a normal program's hook out of a process run as administrator.
        if (error == ERROR_ACCESS_DENIED && window != nullptr) TellRefused(process, window);
        hooked.settled = hooked.hook != nullptr || error == ERROR_ACCESS_DENIED;
    } else {
        hooked.settled = wanted.has_value();
    }
    try {
        threads_.insert_or_assign(thread, std::move(hooked));
    } catch (const std::bad_alloc&) {
        // Unhooked again as it goes out of scope: the thread is hooked at its next window.
    }
}

void ThreadHooks::LookAtAll() noexcept {
    lastLookAtAll_ = GetTickCount();
    EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
}

void ThreadHooks::LookAgainNowAndThen() noexcept {
    if (GetTickCount() - lastLookAtAll_ >= kLookAgainMs) LookAtAll();
}

void ThreadHooks::ScheduleLaterLook() noexcept {
    // Killed and made anew rather than set again under its identifier: never a second timer.
    if (lookTimer_ != 0) KillTimer(nullptr, lookTimer_);
    lookTimer_ = SetTimer(nullptr, 0, kLaterLookMs, OnLookTimer);
}

void CALLBACK ThreadHooks::OnLookTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer killed after its message was queued says nothing.
    if (g_started == nullptr || timer != g_started->lookTimer_) return;
    KillTimer(nullptr, timer);
    g_started->lookTimer_ = 0;
    g_started->LookAtAll();
}

void ThreadHooks::FollowListChange() noexcept {
    const std::uint32_t serial = ListSerial();
    if (serial == listSerial_) return;
    listSerial_ = serial;
    for (auto& [thread, hooked] : threads_) {
        if (HasEnded(hooked.thread)) continue;
        const std::optional<bool> wanted = HookedHere(hooked.process);
        if (!wanted) continue;
        if (!*wanted) {
            hooked.hook.reset();
        } else if (hooked.hook == nullptr) {
            hooked.hook.reset(QmHookThread(thread));
        }
    }
}

void ThreadHooks::TellRefused(DWORD process, HWND window) noexcept {
    const Shared* shared = TheShared();
    if (shared == nullptr) return;
    try {
        if (!refused_.insert(process).second) return;
    } catch (const std::bad_alloc&) {
        return;  // told again at its next window, if there is room then
    }
    PostMessageW(reinterpret_cast<HWND>(MainWindow(shared->hook)), kUmHookTrouble,
                 static_cast<WPARAM>(HookTrouble::kRefused), reinterpret_cast<LPARAM>(window));
}

// Once a run, naming the first: the main window tells that such applications get no popup.
void ThreadHooks::TellBeyond(HWND window) noexcept {
    const Shared* shared = TheShared();
    if (shared == nullptr || beyondTold_) return;
    beyondTold_ = true;
    PostMessageW(reinterpret_cast<HWND>(MainWindow(shared->hook)), kUmHookTrouble,
                 static_cast<WPARAM>(HookTrouble::kOtherMachine), reinterpret_cast<LPARAM>(window));
}

void ThreadHooks::ForgetEndedNowAndThen() noexcept {
    if (threads_.size() < lookAgainAt_) return;
    // An entry without a handle and without a hook holds nothing: it goes too.
    std::erase_if(threads_, [](const auto& entry) {
        const Hooked& hooked = entry.second;
        return HasEnded(hooked.thread) || (hooked.thread == nullptr && hooked.hook == nullptr);
    });
    lookAgainAt_ = std::max(kFewestToLookAt, 2 * threads_.size());
}

}  // namespace qm::dll
