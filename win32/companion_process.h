#pragma once

#include "win32/windows_api.h"

#include "hook/dll/owners.h"
#include "platform/restart_budget.h"

namespace qm::win32 {

// QUIKMN32.EXE beside the program: it hooks the 32-bit applications for as long as the hook is
// installed. It ends by itself if the program is killed; if it ends while the program runs, it
// is started again, unless it keeps ending at once. The main window is told (UM_HOOK_TROUBLE)
// when it cannot be started or has stopped for good; the 64-bit applications keep their hook.
class CompanionProcess {
public:
    CompanionProcess() = default;
    CompanionProcess(const CompanionProcess&) = delete;
    CompanionProcess& operator=(const CompanionProcess&) = delete;
    ~CompanionProcess();

    void Start(HWND main);
    void Stop();
    // The programs never hooked changed: the companion looks at its threads at once.
    void FollowListChange();

private:
    // What a launch hands back: no process when it could not start.
    struct Launched {
        OwnedHandle process;
        DWORD thread = 0;
        DWORD startedAt = 0;
    };

    // Under Wine the start holds the starting thread until the companion runs, for seconds on
    // a loaded machine: it runs on a thread of its own, so that the program's window thread
    // goes on answering the hook meanwhile.
    void LaunchWatched();
    static DWORD WINAPI LaunchThread(void* self);
    static Launched Launch();
    void TakeLaunched();
    void Quit();
    // The system waits for the process to end and then tells a window of this thread, so that
    // its end is seen in every modal loop too and nothing runs while it lives.
    bool WatchForEnd();
    void StopWatching();
    static void CALLBACK OnEnded(void* self, BOOLEAN);
    static LRESULT CALLBACK WatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Ended();
    void GiveUp();

    OwnedHandle launcher_;  // the thread of a launch under way, until its result is taken
    Launched launched_;     // written by that thread before it ends
    OwnedHandle process_;
    DWORD thread_ = 0;
    DWORD startedAt_ = 0;
    HWND main_ = nullptr;
    HWND watcher_ = nullptr;  // a message-only window
    HANDLE wait_ = nullptr;
    RestartBudget restarts_;
};

}  // namespace qm::win32
