#pragma once

#include "platform/feedback.h"
#include "store/data_file.h"
#include "ui/message_box.h"

namespace qm {

// Loading and saving tell the user through the platform's message boxes and cursors.
class PlatformDataFileUi final : public DataFileUi {
public:
    explicit PlatformDataFileUi(Feedback& feedback) : feedback_(feedback) {}
    void ShowMessage(StringId text, Hwnd owner, std::uint32_t style) override {
        qm::ShowMessage(feedback_, owner, text, style);
    }
    void SetCursor(SystemCursor cursor) override { feedback_.SetCursor(cursor); }

private:
    Feedback& feedback_;
};

}  // namespace qm
