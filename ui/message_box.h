#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "platform/feedback.h"
#include "res/string_ids.h"

namespace qm {

// The program title, string 1: the caption of every box.
const std::string& ProgramTitle();

inline constexpr std::uint32_t kErrorBoxStyle = kMbOk | kMbIconExclamation;
inline constexpr std::uint32_t kQuestionBoxStyle = kMbOkCancel | kMbIconQuestion;

// A string-table text with `name` in the place of its "%s" (no CP932 trail byte is a '%').
std::string FillName(StringId text, std::string_view name);
// A box with a string-table text and the program title as its caption.
int ShowMessage(Feedback& feedback, Hwnd owner, StringId text, std::uint32_t style);
// The same with the text's "%s" filled (FillName).
int ShowMessageNaming(Feedback& feedback, Hwnd owner, StringId text, std::string_view name,
                      std::uint32_t style);

// A window's dispatch that runs out of memory in any handler: told once, in a box the window
// owns, and the message counted as handled.
template <class Dispatch>
std::intptr_t DispatchTellingMemoryErrors(Feedback& feedback, Hwnd owner, bool& handled,
                                          Dispatch&& dispatch) {
    try {
        return dispatch();
    } catch (const std::bad_alloc&) {
        handled = true;
        ShowMessage(feedback, owner, kIdsMemoryError, kErrorBoxStyle);
        return 0;
    }
}

}  // namespace qm
