#pragma once

#include <string_view>

#include "res/string_ids.h"

namespace qm {

// The CP932 text of a string-table entry; empty for an unknown id, as a failed load gives.
std::string_view LoadStringCp932(unsigned id);

}  // namespace qm
