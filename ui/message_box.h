#pragma once

#include <cstdint>
#include <string>

#include "platform/feedback.h"
#include "res/string_ids.h"

namespace qm {

// The program title, string 1, loaded first thing at start-up; the caption of every box.
extern std::string g_strTitle;

inline constexpr std::uint32_t kErrorBoxStyle = kMbOk | kMbIconExclamation;

// A box with a string-table text and the program title as its caption.
int ShowMessage(Feedback& feedback, Hwnd owner, StringId text, std::uint32_t style);

}  // namespace qm
