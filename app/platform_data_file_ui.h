#pragma once

#include "platform/platform.h"
#include "store/data_file.h"
#include "ui/message_box.h"

namespace qm {

// Loading and saving tell the user through the platform's message boxes and cursors.
class PlatformDataFileUi final : public DataFileUi {
public:
    explicit PlatformDataFileUi(Platform& platform) : platform_(platform) {}
    void ShowMessage(StringId text, Hwnd owner, std::uint32_t style) override {
        qm::ShowMessage(platform_, owner, text, style);
    }
    void SetCursor(SystemCursor cursor) override { platform_.SetCursor(cursor); }

private:
    Platform& platform_;
};

}  // namespace qm
