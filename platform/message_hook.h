#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/shared_hook_state.h"

namespace qm {

// Why some applications get no popup, in UM_HOOK_TROUBLE's wParam.
enum class HookTrouble : std::uintptr_t {
    kNotInstalled = 1,  // no application gets it: the hook could not be installed
    kOtherWidth = 2,    // the applications of the other width (32-bit ones on Win32) lose it
    kNameTaken = 3,     // none gets it while another program holds the shared words' name
    kRefused = 4,       // lParam a top-level window of a process that keeps the hook out (one
                        // run as administrator); once per such process
    kOtherMachine = 5,  // lParam a top-level window of a process that neither DLL can enter
                        // (an ARM64 one); once a run
};

// Posted to the main window: by the main window itself when the installation fails, by the
// platform when the applications of the other width cannot be hooked, at the installation or
// later, or when the hook waits for the shared words' name. The program keeps running for the
// applications that are hooked.
inline constexpr std::uint32_t kUmHookTrouble = kWmUser + 5;

// The system-wide filter on message retrieval, and the words it shares with the program.
class MessageHook {
public:
    virtual ~MessageHook() = default;
    virtual SharedHookState& HookState() = 0;
    // The hook sends and posts to `main`, the program's main window. False when no
    // application can be hooked; true also when the platform waits to hook them, having
    // told why (kNameTaken).
    virtual bool InstallMessageHook(Hwnd main) = 0;
    virtual void RemoveMessageHook() = 0;
    // After the programs never hooked changed in HookState: the installed hook follows at
    // once, in the processes already running (those no longer listed hooked, those now
    // listed left alone).
    virtual void FollowExcludedPrograms() = 0;
};

}  // namespace qm
