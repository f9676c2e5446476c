#include "platform/win32/companion_process.h"

#include <string>

namespace qm::win32 {

namespace {

constexpr wchar_t kCompanionName[] = L"QUIKMN32.EXE";
constexpr DWORD kQuitWaitMs = 1000;

std::wstring CompanionPath() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + kCompanionName;
}

}  // namespace

bool CompanionProcess::Start() {
    if (process_ != nullptr) return true;
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0)) {
        return false;
    }
    const UniqueHandle inherited(self);
    const std::wstring path = CompanionPath();
    wchar_t handle[32];
    swprintf(handle, std::size(handle), L" %llx",
             static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(self)));
    std::wstring commandLine = L"\"" + path + L"\"" + handle;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return false;
    }
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    thread_ = info.dwThreadId;
    return true;
}

void CompanionProcess::Stop() {
    if (process_ == nullptr) return;
    PostThreadMessageW(thread_, WM_QUIT, 0, 0);
    if (WaitForSingleObject(process_.get(), kQuitWaitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.get(), 1);
    }
    process_.reset();
    thread_ = 0;
}

}  // namespace qm::win32
