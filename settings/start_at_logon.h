#pragma once

#include <string>
#include <string_view>

#include "platform/logon_run.h"

namespace qm {

// The program started at logon: the system's logon command of the name kLogonRunName, which
// is the program's path in double quotes (a path with spaces is one word then).
inline constexpr std::string_view kLogonRunName = "QUIKMN";

std::string LogonCommandFor(std::string_view programPath);
// True when the command there starts this program (paths compared without regard to ASCII
// case, as Windows compares them); one that starts a copy elsewhere is not this program's.
bool StartsAtLogon(LogonRun& run, std::string_view programPath);
// False when the command could not be written or removed; the state is then what
// StartsAtLogon reads.
bool SetStartAtLogon(LogonRun& run, std::string_view programPath, bool start);

}  // namespace qm
