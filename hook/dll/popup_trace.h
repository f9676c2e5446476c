#pragma once

// Where the time from a press to the popup goes, for measurement builds only (the CMake option
// QUIKMN_POPUP_TRACE): the program and its DLL note when a click reaches each step, on the
// performance counter (one clock for every process under Wine), in a named section that the
// end-to-end probe clears and reads. In every other build QM_TRACE compiles to nothing.
#include <windows.h>

#include "hook/dll/hook_dll.h"

enum QmTraceStep : int {
    kTracePress,            // the application: the hook has the press
    kTraceQuerySent,        // the application: the query goes to the program
    kTraceQueryReceived,    // the program: the query arrives
    kTraceQueryHandled,     // the program: it is answered
    kTraceQueryAnswered,    // the application: the answer is back
    kTraceShowReceived,     // the program: the popup request arrives
    kTraceReadBegins,       // the application: the menu read starts
    kTraceMenusUpToDate,    // the application: its menu and drop-downs told they open
    kTraceReadAnswered,     // the application: the answer is written
    kTraceStatesCollected,  // the program: the answer taken
    kTraceTrackBegins,      // the program: the popup built, the foreground taken next
    kTraceForegroundTaken,  // the program: the popup's menu loop starts next
    kTraceMenuLoop,         // the program: the popup's window made, its menu loop entered
    kTracePopupShowing,     // the program: the popup is told it opens, and is shown next
    kTraceSteps
};

inline constexpr wchar_t kQmTraceSection[] = L"Local\\QuikmnPopupTrace";

struct QmTrace {
    LONGLONG at[kTraceSteps];  // 0 until the step is reached after the probe cleared it
    LONG pressLag;             // milliseconds from the press's message time to the hook
};

#ifdef QUIKMN_POPUP_TRACE
// Notes the first time `step` is reached since the trace was cleared; `pressTime` for kTracePress.
QUIKMN_HOOK_API void QmTraceStep(int step, DWORD pressTime);
#define QM_TRACE(step) QmTraceStep(step, 0)
#define QM_TRACE_PRESS(time) QmTraceStep(kTracePress, time)
#else
#define QM_TRACE(step) ((void)0)
#define QM_TRACE_PRESS(time) ((void)0)
#endif
