#include "ui/message_box.h"

#include "app/mausex_app.h"
#include "res/string_table.h"

namespace qm {

int ShowMessage(Platform& platform, Hwnd owner, StringId text, std::uint32_t style) {
    return platform.MessageBox(owner, LoadStringCp932(text), g_strTitle, style);
}

}  // namespace qm
