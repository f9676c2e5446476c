#pragma once

#include <cstdint>

#include "platform/shared_hook_state.h"
#include "platform/messages.h"

namespace qm {

// What the hook needs from the platform while it runs inside some application.
class HookHost {
public:
    virtual ~HookHost() = default;
    virtual std::intptr_t CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept = 0;
    // The query: synchronous; a main window that does not answer counts as 0.
    virtual std::intptr_t SendToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) noexcept = 0;
    virtual void PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) noexcept = 0;
};

// The rules of the retrieval filter over one record. Allocates nothing, never throws.
std::intptr_t MsgHookProc(int code, std::uintptr_t wParam, Msg* record, SharedHookState& state,
                          HookHost& host) noexcept;

}  // namespace qm
