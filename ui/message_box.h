#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "res/string_ids.h"

namespace qm {

inline constexpr std::uint32_t kErrorBoxStyle = kMbOk | kMbIconExclamation;

// A box with a string-table text and the program title as its caption.
int ShowMessage(Platform& platform, Hwnd owner, StringId text, std::uint32_t style);

}  // namespace qm
