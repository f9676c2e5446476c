#include "platform/win32/win32_processes.h"

#include "platform/win32/cp932_text.h"
#include "platform/win32/windows_api.h"

namespace qm::win32 {

namespace {

HANDLE ToHandle(ProcessAccess::ProcessRef process) { return reinterpret_cast<HANDLE>(process); }

}  // namespace

ProcessAccess::ProcessId Win32Processes::ProcessOfWindow(Hwnd window) {
    // Stays 0 when the window no longer exists, as the call then leaves it untouched.
    DWORD process = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process);
    return process;
}

ProcessAccess::ProcessRef Win32Processes::OpenProcess(ProcessId id) {
    // SYNCHRONIZE is what lets HasEnded wait on the handle.
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id);
    return reinterpret_cast<ProcessRef>(process);
}

bool Win32Processes::HasEnded(ProcessRef process) {
    // A timeout of 0 only polls; a failed wait counts as still running.
    return WaitForSingleObject(ToHandle(process), 0) == WAIT_OBJECT_0;
}

std::string Win32Processes::ReadProgramFile(ProcessRef process) {
    wchar_t path[MAX_PATH * 2];
    DWORD length = static_cast<DWORD>(std::size(path));
    if (!QueryFullProcessImageNameW(ToHandle(process), 0, path, &length)) return {};
    std::wstring_view file(path, length);
    if (const std::size_t slash = file.find_last_of(L"\\/"); slash != std::wstring_view::npos) {
        file.remove_prefix(slash + 1);
    }
    return WideToCp932Exactly(file).value_or("");
}

void Win32Processes::CloseProcess(ProcessRef process) { CloseHandle(ToHandle(process)); }

}  // namespace qm::win32
