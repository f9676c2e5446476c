#include "win32/win32_processes.h"

#include "hook/dll/hook_dll.h"
#include "win32/windows_api.h"

namespace qm::win32 {

namespace {

HANDLE ToHandle(ProcessAccess::ProcessRef process) { return reinterpret_cast<HANDLE>(process); }

// A file name of MAX_PATH characters, two bytes each in CP932.
constexpr int kProgramFileBytes = 2 * MAX_PATH + 1;

}  // namespace

ProcessAccess::ProcessId Win32Processes::ProcessOfWindow(Hwnd window) {
    DWORD process = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process);
    return process;
}

ProcessAccess::ProcessRef Win32Processes::OpenProcess(ProcessId id) {
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id);
    return reinterpret_cast<ProcessRef>(process);
}

bool Win32Processes::HasEnded(ProcessRef process) {
    return WaitForSingleObject(ToHandle(process), 0) == WAIT_OBJECT_0;
}

// As the hook reads it, for the programs never hooked.
std::string Win32Processes::ReadProgramFile(ProcessRef process) {
    char file[kProgramFileBytes];
    return QmProgramFileOf(ToHandle(process), file, sizeof file) ? std::string(file)
                                                                 : std::string();
}

void Win32Processes::CloseProcess(ProcessRef process) { CloseHandle(ToHandle(process)); }

}  // namespace qm::win32
