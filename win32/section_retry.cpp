#include "win32/section_retry.h"

#include "hook/dll/hook_dll.h"
#include "win32/callback_failure.h"

namespace qm::win32 {

namespace {

constexpr UINT kRetryIntervalMs = 1000;

// The one retry of the program, for the timer procedure.
SectionRetry* g_retrying = nullptr;

}  // namespace

void SectionRetry::Start(HWND main) {
    if (timer_ != 0) return;
    main_ = main;
    g_retrying = this;
    timer_ = SetTimer(nullptr, 0, kRetryIntervalMs, OnRetryTimer);
}

void SectionRetry::Stop() {
    if (timer_ != 0) KillTimer(nullptr, timer_);
    timer_ = 0;
    g_retrying = nullptr;
}

void CALLBACK SectionRetry::OnRetryTimer(HWND, UINT, UINT_PTR, DWORD) {
    Guarded(0, WM_TIMER, [] {
        if (g_retrying != nullptr) g_retrying->Retry();
        return 0;
    });
}

void SectionRetry::Retry() {
    if (QmCreateShared() != kQmSectionMade) return;
    const HWND main = main_;
    Stop();
    made_(main);
}

}  // namespace qm::win32
