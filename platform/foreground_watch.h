#pragma once

#include "platform/types.h"

namespace qm {

class ForegroundWatcher {
public:
    virtual ~ForegroundWatcher() = default;
    // Another window has come to the foreground (the user clicked into it, or switched to it);
    // called on the thread that started the watch, which must return at once.
    virtual void OnForeground(Hwnd topLevel) = 0;
};

// Which window the user works in, told as it changes, for the program's own thread.
class ForegroundWatch {
public:
    virtual ~ForegroundWatch() = default;
    // False when the system refused it; one watch at a time.
    virtual bool StartForegroundWatch(ForegroundWatcher& watcher) = 0;
    virtual void StopForegroundWatch() = 0;
};

}  // namespace qm
