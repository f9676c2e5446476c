#pragma once

#include "platform/win32/windows_api.h"

#include "platform/win32/companion_process.h"

namespace qm::win32 {

// While another program's section holds the shared section's name, the hook cannot be set: the
// name goes when that program's handles do, so the section is tried again every second, on the
// program's thread, and once it is made the hook is installed and the companion started.
class SectionRetry {
public:
    explicit SectionRetry(CompanionProcess& companion) : companion_(companion) {}
    SectionRetry(const SectionRetry&) = delete;
    SectionRetry& operator=(const SectionRetry&) = delete;
    ~SectionRetry() { Stop(); }

    void Start(HWND main);
    void Stop();

private:
    static void CALLBACK OnRetryTimer(HWND, UINT, UINT_PTR, DWORD);
    void Retry();

    CompanionProcess& companion_;
    HWND main_ = nullptr;
    UINT_PTR timer_ = 0;
};

}  // namespace qm::win32
