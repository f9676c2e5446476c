#pragma once

#include "win32/windows_api.h"

#include <functional>
#include <utility>

namespace qm::win32 {

// While another program's section holds the shared section's name, the hook cannot be set: the
// name goes when that program's handles do, so the section is tried again every second, on the
// program's thread, and once it is made `made` runs with the main window, as it does after a
// start that made the section.
class SectionRetry {
public:
    explicit SectionRetry(std::function<void(HWND main)> made) : made_(std::move(made)) {}
    SectionRetry(const SectionRetry&) = delete;
    SectionRetry& operator=(const SectionRetry&) = delete;
    ~SectionRetry() { Stop(); }

    void Start(HWND main);
    void Stop();

private:
    static void CALLBACK OnRetryTimer(HWND, UINT, UINT_PTR, DWORD);
    void Retry();

    std::function<void(HWND main)> made_;
    HWND main_ = nullptr;
    UINT_PTR timer_ = 0;
};

}  // namespace qm::win32
