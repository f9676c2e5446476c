#pragma once

// The hook DLL's interface to the program.
#include <windows.h>

#include <cstdint>

#include "hook/menu_states.h"
#include "platform/shared_hook_state.h"

#ifdef QUIKMN_HOOK_DLL_BUILD
#define QUIKMN_HOOK_API extern "C" __declspec(dllexport)
#else
#define QUIKMN_HOOK_API extern "C" __declspec(dllimport)
#endif

using QmMenuState = qm::MenuStatePair;
// What a caller of QmReadMenuStates makes room for: every identifier.
inline constexpr int kQmMaxMenuStates = static_cast<int>(qm::kMaxMenuStates);

// The words shared by the hook in every process and the program.
QUIKMN_HOOK_API qm::SharedHookState* QmHookState();
// Once a start has made sure that no other copy runs: every shared word back to zero, whatever
// a killed copy left behind.
QUIKMN_HOOK_API void QmResetShared();
// Installs the retrieval hook for every process; `main` is the program's main window.
QUIKMN_HOOK_API BOOL QmInstallHook(HWND main);
QUIKMN_HOOK_API void QmRemoveHook();
// Reads the states of the commands in `window`'s menu bar inside the window's process (which
// first brings them up to date). Returns the number of states, or -1 if it did not answer.
QUIKMN_HOOK_API int QmReadMenuStates(HWND window, QmMenuState* out, int capacity, DWORD timeoutMs);
