#pragma once

#include "platform/win32/windows_api.h"

#include "platform/win32/unique_handle.h"

namespace qm::win32 {

// QUIKMN32.EXE beside the program: it hooks the 32-bit applications for as long as the hook is
// installed. It ends by itself if the program is killed.
class CompanionProcess {
public:
    CompanionProcess() = default;
    CompanionProcess(const CompanionProcess&) = delete;
    CompanionProcess& operator=(const CompanionProcess&) = delete;
    ~CompanionProcess() { Stop(); }

    // False if it could not be started (not there, or no 32-bit support).
    bool Start();
    void Stop();

private:
    UniqueHandle process_;
    DWORD thread_ = 0;
};

}  // namespace qm::win32
