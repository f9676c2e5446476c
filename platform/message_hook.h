#pragma once

#include "platform/shared_hook_state.h"

namespace qm {

// The system-wide filter on message retrieval, and the words it shares with the program.
class MessageHook {
public:
    virtual ~MessageHook() = default;
    virtual SharedHookState& HookState() = 0;
    virtual bool InstallMessageHook() = 0;
    virtual void RemoveMessageHook() = 0;
};

}  // namespace qm
