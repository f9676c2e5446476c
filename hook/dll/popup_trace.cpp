// Built only with QUIKMN_POPUP_TRACE: see popup_trace.h.
#include "hook/dll/popup_trace.h"

namespace {

QmTrace* TheTrace() {
    // Mapped once per process; a failure is kept too, and later steps are then dropped.
    static QmTrace* const view = [] {
        HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            sizeof(QmTrace), kQmTraceSection);
        if (section == nullptr) return static_cast<QmTrace*>(nullptr);
        return static_cast<QmTrace*>(
            MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(QmTrace)));
    }();
    return view;
}

}  // namespace

QUIKMN_HOOK_API void QmTraceStep(int step, DWORD pressTime) {
    QmTrace* trace = TheTrace();
    if (trace == nullptr || step < 0 || step >= kTraceSteps) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Writes only over 0, so the first arrival keeps its time; getting 0 back tells that caller it
    // won.
    if (InterlockedCompareExchange64(&trace->at[step], now.QuadPart, 0) == 0 &&
        step == kTracePress) {
        // Unsigned subtraction survives the tick count's wrap: 0x10 - 0xFFFFFFF0 gives 32.
        trace->pressLag = static_cast<LONG>(GetTickCount() - pressTime);
    }
}
