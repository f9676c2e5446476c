#pragma once

#include "win32/windows_api.h"

namespace qm::win32 {

// Makes a multiline edit control wrap Japanese text between phrases, not anywhere: a line may
// end after a space or 、。」）, or before 「（; a run longer than a line is still cut where
// it overflows.
void WrapAtPhrases(HWND edit);

}  // namespace qm::win32
