#pragma once

// The hook DLL's interface to the program.
#include <windows.h>

#include <cstdint>

#include "hook/menu_answer.h"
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

// The words shared by the hook in every process and the program (the program's own while it
// has no shared section).
QUIKMN_HOOK_API qm::SharedHookState* QmHookState();
// What QmCreateShared came to.
enum QmSectionMade : int { kQmSectionFailed = 0, kQmSectionMade = 1, kQmSectionNameTaken = 2 };
// Once a start has made sure that no other copy runs: makes the shared section (or takes over
// the one a killed copy left) with every shared word back to zero but those the program set
// meanwhile (the main window, the emulation mode, the programs never hooked), at its start or
// at a later try. Without it the hook cannot be installed;
// kQmSectionNameTaken while the name holds a section that is not the program's, which goes
// when the processes that hold it end, so it is worth trying again.
QUIKMN_HOOK_API int QmCreateShared();
// Installs the retrieval hook on every thread with a top-level window in a process of this
// one's width, and on each thread whose first such window comes later (told to this thread,
// which must go on retrieving messages); `main` is the program's main window (nullptr for the
// companion).
QUIKMN_HOOK_API BOOL QmInstallHook(HWND main);
QUIKMN_HOOK_API void QmRemoveHook();
// After the programs never hooked changed: the installed hook looks at its threads at once,
// unhooking those now listed and hooking those no longer listed. On the installing thread.
QUIKMN_HOOK_API void QmFollowListChange();
// Posted to the companion's thread by the program for the same; any other sender costs a look.
inline constexpr UINT kQmFollowListMessage = WM_APP + 1;
// The retrieval hook on one thread of a process of this one's width (nullptr if it could not
// be installed); the caller removes it.
QUIKMN_HOOK_API HHOOK QmHookThread(DWORD thread);
// Reads the states of the commands in `window`'s menu bar inside the window's process (which
// first brings them up to date), waiting `timeoutMs` for the process to take the request and
// `takenTimeoutMs` in all once it has. Returns the number of states, or -1 if it did not answer.
QUIKMN_HOOK_API int QmReadMenuStates(HWND window, QmMenuState* out, int capacity, DWORD timeoutMs,
                                     DWORD takenTimeoutMs);
// The file name of the process's program without its folder ("notepad.exe"), CP932 and
// NUL-terminated, as the hook compares it with the programs never hooked; FALSE when it cannot
// be read, has no CP932 spelling or does not fit.
QUIKMN_HOOK_API BOOL QmProgramFileOf(HANDLE process, char* out, int capacity);
// What a caller of QmReadMenuTitle makes room for.
inline constexpr int kQmMenuTitleChars = qm::kMenuTitleChars;
// Reads the text of the entry with command `id` in `window`'s menu bar or its drop-downs inside
// the window's process, at most capacity - 1 characters and a NUL. Returns its length (0 when
// no entry bears the command), or -1 if it did not answer.
QUIKMN_HOOK_API int QmReadMenuTitle(HWND window, WORD id, wchar_t* out, int capacity,
                                    DWORD timeoutMs);
