// QUIKMN32.EXE: hooks the 32-bit applications for the program, which starts it with an
// inheritable handle of the program's own process on the command line. It ends when told to,
// and by itself when the program ends, however it ends.
//
// It hooks each thread of a 32-bit process that has a top-level window, as the program hooks
// those of the 64-bit ones (QmInstallHook, told of each new top-level window).
#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "hook/dll/hook_dll.h"

namespace {

// False once told to quit.
bool PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        if (msg.hwnd == nullptr && msg.message == kQmFollowListMessage) {
            QmFollowListChange();
            continue;
        }
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    const auto program = reinterpret_cast<HANDLE>(
        static_cast<std::uintptr_t>(std::wcstoull(commandLine, nullptr, 16)));
    if (program == nullptr || !QmInstallHook(nullptr)) return 1;
    // Messages keep flowing: the news of created windows comes with them.
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &program, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;  // the program has ended
        if (woke == WAIT_OBJECT_0 + 1 && !PumpMessages()) break;
    }
    QmRemoveHook();
    return 0;
}
