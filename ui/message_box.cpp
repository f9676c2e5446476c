#include "ui/message_box.h"

#include "res/string_table.h"

namespace qm {

const std::string& ProgramTitle() {
    static const std::string title(LoadStringCp932(kIdsTitle));
    return title;
}

int ShowMessage(Feedback& feedback, Hwnd owner, StringId text, std::uint32_t style) {
    return feedback.MessageBox(owner, LoadStringCp932(text), ProgramTitle(), style);
}

std::string FillName(StringId text, std::string_view name) {
    std::string filled(LoadStringCp932(text));
    if (const std::size_t at = filled.find("%s"); at != std::string::npos) {
        filled.replace(at, 2, name);
    }
    return filled;
}

int ShowMessageNaming(Feedback& feedback, Hwnd owner, StringId text, std::string_view name,
                      std::uint32_t style) {
    return feedback.MessageBox(owner, FillName(text, name), ProgramTitle(), style);
}

}  // namespace qm
