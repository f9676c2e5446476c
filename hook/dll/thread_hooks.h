#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "hook/dll/owners.h"

namespace qm::dll {

// The retrieval hook on each thread that has a top-level window in a process of this process's
// width, rather than one global hook. Under Wine a global hook is called in the processes of
// the other width too, where its DLL cannot load: Wine tries again for every message they
// retrieve (a tenth of their message rate), and the failure ends their hook chain there. On
// Windows such a process's messages would each be carried to the installing thread and back.
//
// A thread is hooked when the system tells of a top-level window created on it, and at the
// start for the windows there are, and again at an event now and then; nothing is looked at
// while nothing happens. The events come
// to the installing thread, which must go on retrieving messages. One per process.
class ThreadHooks {
public:
    ThreadHooks() = default;
    ThreadHooks(const ThreadHooks&) = delete;
    ThreadHooks& operator=(const ThreadHooks&) = delete;
    ~ThreadHooks();

    // False if the system will not tell of new windows.
    bool Start();
    // After the user changed the programs never hooked: the threads of those now listed are
    // unhooked, those no longer listed hooked. When the program says so, and at the next
    // created window.
    void FollowListChange() noexcept;

private:
    struct Hooked {
        OwnedHandle thread;  // signalled once the thread has ended
        OwnedHook hook;      // nullptr for a thread of a process not hooked here
        DWORD process;
        // Nothing more to do while the thread runs: hooked, or left alone for good (another
        // width, a listed program, a process that keeps the hook out). Not settled: the hook
        // or the look at its process failed for a reason that may pass; done again at its
        // next window or the next look at them all.
        bool settled;
    };

    static void CALLBACK OnCreated(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                   DWORD, DWORD);
    static BOOL CALLBACK Visit(HWND window, LPARAM self);
    void Note(HWND window) noexcept;
    void Note(DWORD thread, DWORD process, HWND window) noexcept;
    // The windows there are, looked at again at an event, at most once a second: events can
    // miss a window. Under Wine a thread that ran before the event hook was set tells of no
    // window it makes until it next asks the server for a message, and a window gone by the
    // time its event is handled tells nothing of its thread. A thread not settled is done
    // again there too.
    void LookAgainNowAndThen() noexcept;
    void LookAtAll() noexcept;
    // The look at them all that follows the start and the last of a run of events, a while
    // after it: under Wine a window can come with no event of its own and no other event after
    // it (its thread made it before it next asked the server for a message), and only a later
    // look finds it. None while nothing happens; one for each run of events, as a look asks the
    // system of every window.
    void ScheduleLaterLook() noexcept;
    static void CALLBACK OnLookTimer(HWND, UINT, UINT_PTR, DWORD);
    // Tells the main window of the first window of each process that refuses the hook.
    void TellRefused(DWORD process, HWND window) noexcept;
    // Tells the main window, once a run, of the first window of a process that neither DLL can
    // enter.
    void TellBeyond(HWND window) noexcept;
    // The threads that have ended (and those that could not be opened nor hooked), forgotten
    // once there are twice as many as after the last look: their identifiers can come back for
    // new threads.
    void ForgetEndedNowAndThen() noexcept;

    std::map<DWORD, Hooked> threads_;
    std::set<DWORD> refused_;
    bool beyondTold_ = false;
    std::size_t lookAgainAt_ = 0;
    DWORD lastLookAtAll_ = 0;
    UINT_PTR lookTimer_ = 0;
    std::uint32_t listSerial_ = 0;
    OwnedWinEventHook creations_;
};

}  // namespace qm::dll
