#include "win32/companion_process.h"

#include <string>
#include <utility>

#include "hook/dll/hook_dll.h"
#include "platform/message_hook.h"
#include "win32/callback_failure.h"
#include "win32/cp932_text.h"

namespace qm::win32 {

namespace {

constexpr wchar_t kCompanionName[] = L"QUIKMN32.EXE";
constexpr wchar_t kCompanionHookName[] = L"QUIKHK32.DLL";
constexpr wchar_t kWatcherClass[] = L"QuikmnCompanionWatch";
constexpr DWORD kQuitWaitMs = 1000;
constexpr UINT kUmCompanionEnded = WM_APP;
constexpr UINT kUmLaunchCompanion = WM_APP + 1;
constexpr UINT kUmCompanionLaunched = WM_APP + 2;

std::wstring BesideTheProgram(const wchar_t* name) {
    const std::wstring path = ModuleFileName();
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

HWND MakeWatcher(CompanionProcess* self, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWatcherClass;
    RegisterClassW(&windowClass);  // fails harmlessly when a second start finds it there
    const HWND window = CreateWindowExW(0, kWatcherClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        instance, nullptr);
    if (window != nullptr)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return window;
}

}  // namespace

CompanionProcess::~CompanionProcess() {
    Stop();
    // A launch still under way when the message loop has ended: its process is quit here.
    if (launcher_ != nullptr) TakeLaunched();
    if (watcher_ != nullptr) DestroyWindow(watcher_);
}

// The process is started once the program's window is up: it would compete with the window's
// creation.
void CompanionProcess::Start(HWND main) {
    if (main_ != nullptr) return;
    main_ = main;
    restarts_ = RestartBudget();
    if (watcher_ == nullptr) watcher_ = MakeWatcher(this, WatcherProc);
    if (watcher_ == nullptr || !PostMessageW(watcher_, kUmLaunchCompanion, 0, 0)) GiveUp();
}

void CompanionProcess::LaunchWatched() {
    // A launch asked for before a Stop, or one already under way or done (a Start after a Stop
    // takes over the launch that the Stop left).
    if (main_ == nullptr || process_ != nullptr || launcher_ != nullptr) return;
    launcher_.reset(CreateThread(nullptr, 0, LaunchThread, this, 0, nullptr));
    if (launcher_ == nullptr) GiveUp();
}

void CompanionProcess::Stop() {
    // A launch under way is quit once it is back (TakeLaunched).
    StopWatching();
    Quit();
    main_ = nullptr;
}

DWORD WINAPI CompanionProcess::LaunchThread(void* self) {
    auto* companion = static_cast<CompanionProcess*>(self);
    try {
        companion->launched_ = Launch();
    } catch (...) {
        // Told as a start that failed.
    }
    PostMessageW(companion->watcher_, kUmCompanionLaunched, 0, 0);
    return 0;
}

// On the launch's thread.
CompanionProcess::Launched CompanionProcess::Launch() {
    // Without its DLL the loader would refuse it, on Windows in a box of the system's own.
    if (GetFileAttributesW(BesideTheProgram(kCompanionHookName).c_str()) ==
        INVALID_FILE_ATTRIBUTES) {
        return {};
    }
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0)) {
        return {};
    }
    const OwnedHandle inherited(self);
    const std::wstring path = BesideTheProgram(kCompanionName);
    wchar_t handle[32];
    swprintf(handle, std::size(handle), L" %llx",
             static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(self)));
    std::wstring commandLine = L"\"" + path + L"\"" + handle;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return {};
    }
    CloseHandle(info.hThread);
    Launched launched;
    launched.process.reset(info.hProcess);
    launched.thread = info.dwThreadId;
    launched.startedAt = GetTickCount();
    return launched;
}

// On the window thread, once the launch's thread has posted its result (or when it may not
// come any more): the companion watched, or quit after a Stop, or the user told.
void CompanionProcess::TakeLaunched() {
    WaitForSingleObject(launcher_.get(), INFINITE);
    launcher_.reset();
    Launched launched = std::exchange(launched_, {});
    process_ = std::move(launched.process);
    thread_ = launched.thread;
    startedAt_ = launched.startedAt;
    if (main_ == nullptr) {
        Quit();
        return;
    }
    if (process_ == nullptr || !WatchForEnd()) {
        Quit();
        GiveUp();
    }
}

void CompanionProcess::FollowListChange() {
    if (process_ != nullptr) PostThreadMessageW(thread_, kQmFollowListMessage, 0, 0);
}

void CompanionProcess::Quit() {
    if (process_ == nullptr) return;
    PostThreadMessageW(thread_, WM_QUIT, 0, 0);
    if (WaitForSingleObject(process_.get(), kQuitWaitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.get(), 1);
    }
    process_.reset();
    thread_ = 0;
}

bool CompanionProcess::WatchForEnd() {
    if (watcher_ == nullptr) return false;
    return RegisterWaitForSingleObject(&wait_, process_.get(), OnEnded, watcher_, INFINITE,
                                       WT_EXECUTEONLYONCE | WT_EXECUTEINWAITTHREAD) != FALSE;
}

void CompanionProcess::StopWatching() {
    // Returns once a call of OnEnded under way has returned.
    if (wait_ != nullptr) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
    wait_ = nullptr;
}

// On the system's wait thread.
void CALLBACK CompanionProcess::OnEnded(void* watcher, BOOLEAN) {
    PostMessageW(static_cast<HWND>(watcher), kUmCompanionEnded, 0, 0);
}

LRESULT CALLBACK CompanionProcess::WatcherProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message != kUmCompanionEnded && message != kUmLaunchCompanion &&
        message != kUmCompanionLaunched) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<CompanionProcess*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return 0;
    return Guarded(LRESULT{0}, message, [&] {
        if (message == kUmLaunchCompanion) {
            self->LaunchWatched();
        } else if (message == kUmCompanionLaunched) {
            if (self->launcher_ != nullptr) self->TakeLaunched();
        } else {
            self->Ended();
        }
        return LRESULT{0};
    });
}

void CompanionProcess::Ended() {
    // Told after a Stop, or of a companion already replaced: not the one that runs now.
    if (process_ == nullptr || WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) return;
    StopWatching();
    process_.reset();
    thread_ = 0;
    // Killed, or crashed in some application's hook: the hooks it set went with it.
    if (restarts_.OnEnded(GetTickCount() - startedAt_)) {
        LaunchWatched();
    } else {
        GiveUp();
    }
}

void CompanionProcess::GiveUp() {
    PostMessageW(main_, kUmHookTrouble, static_cast<WPARAM>(HookTrouble::kOtherWidth), 0);
}

}  // namespace qm::win32
