#pragma once

// The hook DLL's interface to the program (and to the end-to-end test probe, which loads the
// same DLL to read menus inside the processes that own them).
#include <windows.h>

#include <cstdint>

#include "platform/shared_hook_state.h"

#ifdef QUIKMN_HOOK_DLL_BUILD
#define QUIKMN_HOOK_API extern "C" __declspec(dllexport)
#else
#define QUIKMN_HOOK_API extern "C" __declspec(dllimport)
#endif

struct QmMenuState {
    std::uint16_t id;
    std::uint16_t state;
};

struct QmMenuEntry {
    std::uint16_t id;     // 0 for a separator
    std::uint16_t flags;  // MF_SEPARATOR, MF_POPUP and the state bits
    RECT rect;            // on the screen, while the menu is shown
    wchar_t text[64];
};

// The words shared by the hook in every process and the program.
QUIKMN_HOOK_API qm::SharedHookState* QmHookState();
// Installs the retrieval hook for every process; `main` is the program's main window.
QUIKMN_HOOK_API BOOL QmInstallHook(HWND main);
QUIKMN_HOOK_API void QmRemoveHook();
// Reads the states of the commands in `window`'s menu bar inside the window's process (which
// first brings them up to date). Returns the number of states, or -1 if it did not answer.
QUIKMN_HOOK_API int QmReadMenuStates(HWND window, QmMenuState* out, int capacity, DWORD timeoutMs);
// Reads the entries of `menu`, which belongs to `window`'s process. -1 if it did not answer.
QUIKMN_HOOK_API int QmReadMenuEntries(HWND window, HMENU menu, QmMenuEntry* out, int capacity,
                                      DWORD timeoutMs);
