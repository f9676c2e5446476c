#pragma once

#include <windows.h>

#include <map>

namespace qm::dll {

// The retrieval hook on each thread that has a top-level window in a process of this process's
// width, looked for again on every Scan, rather than one global hook. Under Wine a global hook
// is called in the processes of the other width too, where its DLL cannot load: Wine tries
// again for every message they retrieve (a tenth of their message rate), and the failure ends
// their hook chain there. On Windows such a process's messages would each be carried to the
// installing thread and back.
class ThreadHooks {
public:
    ThreadHooks() = default;
    ThreadHooks(const ThreadHooks&) = delete;
    ThreadHooks& operator=(const ThreadHooks&) = delete;
    ~ThreadHooks() { RemoveAll(); }

    // Hooks the threads that have come since the last scan; forgets those that have gone
    // (their identifiers can come back for new threads).
    void Scan();
    void RemoveAll();

private:
    struct Hooked {
        HHOOK hook;  // nullptr for a thread of a process of the other width
        bool seen;
    };

    static BOOL CALLBACK Visit(HWND window, LPARAM self);
    void Note(DWORD thread, DWORD process);

    std::map<DWORD, Hooked> threads_;
};

}  // namespace qm::dll
