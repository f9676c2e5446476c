#pragma once

#include "platform/types.h"

namespace qm {

class PointerWatcher {
public:
    virtual ~PointerWatcher() = default;
    // A mouse button went down over `topLevel` (the top-level window under the pointer), before
    // the application had it; called on the thread that started the watch, which must return
    // at once. The press goes on to the application.
    virtual void OnPress(Hwnd topLevel) = 0;
};

// The mouse seen before the applications, for the program's own thread.
class PointerWatch {
public:
    virtual ~PointerWatch() = default;
    // False when the system refused it; one watch at a time.
    virtual bool StartPointerWatch(PointerWatcher& watcher) = 0;
    virtual void StopPointerWatch() = 0;
};

}  // namespace qm
