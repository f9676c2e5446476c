#pragma once

#include <windows.h>

#include "hook/dll/shared_section.h"

namespace qm::dll {

// In the process that owns the menu: carries out the mailbox's request that `m` carries.
void AnswerMenuRead(const MSG& m, MenuMailbox& mailbox);

}  // namespace qm::dll
