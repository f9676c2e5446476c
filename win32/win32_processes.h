#pragma once

#include "platform/process_access.h"

namespace qm::win32 {

// Other processes, held by handles: while one is open, Windows gives its id to no other.
class Win32Processes final : public ProcessAccess {
public:
    ProcessId ProcessOfWindow(Hwnd window) override;
    ProcessRef OpenProcess(ProcessId id) override;
    bool HasEnded(ProcessRef process) override;
    std::string ReadProgramFile(ProcessRef process) override;
    void CloseProcess(ProcessRef process) override;
};

}  // namespace qm::win32
