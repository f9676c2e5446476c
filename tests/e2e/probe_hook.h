#pragma once

// The end-to-end probe's own hook DLL: it reads a menu's entries inside the process that owns
// the menu (Wine keeps menus there), as the program's hook DLL reads menu states, so that the
// program's DLL carries nothing that only the tests need.
#include <windows.h>

#include <cstdint>

#ifdef QUIKMN_PROBE_HOOK_BUILD
#define QUIKMN_PROBE_API extern "C" __declspec(dllexport)
#else
#define QUIKMN_PROBE_API extern "C" __declspec(dllimport)
#endif

struct QmMenuEntry {
    std::uint16_t id;     // 0 for a separator
    std::uint16_t flags;  // MF_SEPARATOR, MF_POPUP, the state bits and MFT_RADIOCHECK
    RECT rect;            // on the screen, while the menu is shown
    wchar_t text[64];
};

// Reads the entries of `menu`, shown by (or belonging to) `window`, inside the window's
// process, hooking only the thread of that window for the time of the read. -1 if it did not
// answer.
QUIKMN_PROBE_API int QmProbeReadMenuEntries(HWND window, HMENU menu, QmMenuEntry* out, int capacity,
                                            DWORD timeoutMs);
// A retrieval hook on `thread` that only passes every message on, from this DLL, so that Wine
// calls it as it calls a DLL's global hook (through the module) and not as a procedure of the
// process; nullptr if it could not be installed. The caller removes it.
QUIKMN_PROBE_API HHOOK QmProbeHookPassingOn(DWORD thread);
