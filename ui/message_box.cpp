#include "ui/message_box.h"

#include "res/string_table.h"

namespace qm {

std::string g_strTitle;

int ShowMessage(Feedback& feedback, Hwnd owner, StringId text, std::uint32_t style) {
    return feedback.MessageBox(owner, LoadStringCp932(text), g_strTitle, style);
}

}  // namespace qm
