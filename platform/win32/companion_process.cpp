#include "platform/win32/companion_process.h"

#include <string>

#include "platform/message_hook.h"

namespace qm::win32 {

namespace {

constexpr wchar_t kCompanionName[] = L"QUIKMN32.EXE";
constexpr wchar_t kCompanionHookName[] = L"QUIKHK32.DLL";
constexpr DWORD kQuitWaitMs = 1000;
constexpr UINT kWatchIntervalMs = 250;

// The one companion of the program, for the timer procedure.
CompanionProcess* g_watched = nullptr;

std::wstring BesideTheProgram(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace

void CompanionProcess::Start(HWND main) {
    if (main_ != nullptr) return;
    main_ = main;
    restarts_ = RestartBudget();
    if (!Launch()) {
        GiveUp();
        return;
    }
    g_watched = this;
    timer_ = SetTimer(nullptr, 0, kWatchIntervalMs, OnWatchTimer);
}

void CompanionProcess::Stop() {
    if (timer_ != 0) KillTimer(nullptr, timer_);
    timer_ = 0;
    g_watched = nullptr;
    Quit();
    main_ = nullptr;
}

bool CompanionProcess::Launch() {
    // Without its DLL the loader would refuse it, on Windows in a box of the system's own.
    if (GetFileAttributesW(BesideTheProgram(kCompanionHookName).c_str()) ==
        INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0)) {
        return false;
    }
    const UniqueHandle inherited(self);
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
        return false;
    }
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    thread_ = info.dwThreadId;
    startedAt_ = GetTickCount();
    return true;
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

void CALLBACK CompanionProcess::OnWatchTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_watched != nullptr) g_watched->Watch();
}

void CompanionProcess::Watch() {
    if (process_ == nullptr || WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) return;
    process_.reset();
    thread_ = 0;
    // Killed, or crashed in some application's hook: the hooks it set went with it.
    if (restarts_.OnEnded(GetTickCount() - startedAt_) && Launch()) return;
    KillTimer(nullptr, timer_);
    timer_ = 0;
    GiveUp();
}

void CompanionProcess::GiveUp() {
    PostMessageW(main_, kUmHookTrouble, static_cast<WPARAM>(HookTrouble::kOtherWidth), 0);
}

}  // namespace qm::win32
