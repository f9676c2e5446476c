#pragma once

#include <windows.h>

namespace qm::dll {

// The machine a process's code runs as (IMAGE_FILE_MACHINE_I386, _AMD64, _ARM64, ...), 0 when
// it cannot be told. A DLL enters only processes of its own machine: elsewhere Windows would
// run its hook in the installing thread, one round trip for each of their messages.
USHORT ProcessMachine(HANDLE process) noexcept;

}  // namespace qm::dll
