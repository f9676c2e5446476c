#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace qm {

// What a backend does for ProgramFileCache: processes by their ids, opened so that an id
// cannot be given to a new process while its old one is held open.
class ProcessAccess {
public:
    using ProcessId = std::uint32_t;
    using ProcessRef = std::uintptr_t;
    static constexpr ProcessRef kNoProcess = 0;

    virtual ~ProcessAccess() = default;
    // 0 when the window does not exist.
    virtual ProcessId ProcessOfWindow(Hwnd window) = 0;
    // kNoProcess when it cannot be opened.
    virtual ProcessRef OpenProcess(ProcessId id) = 0;
    virtual bool HasEnded(ProcessRef process) = 0;
    // As for Windowing::GetProgramFile.
    virtual std::string ReadProgramFile(ProcessRef process) = 0;
    virtual void CloseProcess(ProcessRef process) = 0;
};

}  // namespace qm
