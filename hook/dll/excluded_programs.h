#pragma once

// Programs that the user wants left alone (the program's list in the shared words): their
// processes are never hooked, and one hooked before it was listed passes everything on.
#include <windows.h>

#include <cstddef>
#include <optional>

#include "platform/shared_hook_state.h"

namespace qm::dll {

// The file name of the process's program, without its folder, in CP932 and NUL-terminated;
// false when it cannot be read or has no CP932 spelling.
bool ProgramFileOf(HANDLE process, char* out, std::size_t capacity) noexcept;

// Whether the process's program is on the list; none while the list cannot be read whole.
std::optional<bool> IsExcludedProcess(HANDLE process, const SharedHookState& state) noexcept;

// Whether this process's program is on the list; looked at again only when the list changes,
// and kept as it was while the list cannot be read.
bool ThisProcessExcluded(const SharedHookState& state) noexcept;

}  // namespace qm::dll
