#include "ui/store_feedback.h"

#include <optional>

#include "ui/message_box.h"

namespace qm {

namespace {

// The text that tells the user how a load or save ended: 51, 52 or 53; none for success.
std::optional<StringId> StoreOutcomeMessage(StoreOutcome outcome) {
    switch (outcome) {
        case StoreOutcome::kOk: return std::nullopt;
        case StoreOutcome::kNoMemory: return kIdsMemoryError;
        case StoreOutcome::kReadFailed: return kIdsReadError;
        case StoreOutcome::kWriteFailed: return kIdsWriteError;
    }
    return std::nullopt;
}

void ShowFailure(Feedback& feedback, Hwnd owner, StoreOutcome outcome) {
    if (std::optional<StringId> text = StoreOutcomeMessage(outcome)) {
        ShowMessage(feedback, owner, *text, kErrorBoxStyle);
    }
}

// The arrow comes back however the load or save ends.
class WaitCursor {
public:
    explicit WaitCursor(Pointer& pointer) : pointer_(pointer) {
        pointer_.SetCursor(SystemCursor::kWait);
    }
    ~WaitCursor() { pointer_.SetCursor(SystemCursor::kArrow); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Pointer& pointer_;
};

}  // namespace

std::unique_ptr<CRegList> LoadDataShowingFailure(Feedback& feedback, Pointer& pointer,
                                                 FileSystem& files, const std::string& path) {
    WaitCursor cursor(pointer);
    LoadedStore loaded = LoadData(path, files);
    ShowFailure(feedback, kNoWindow, loaded.outcome);
    return std::move(loaded.store);
}

void SaveDataShowingFailure(Feedback& feedback, Pointer& pointer, Hwnd owner, FileSystem& files,
                            CRegList& store, const DataFilePaths& paths) {
    WaitCursor cursor(pointer);
    ShowFailure(feedback, owner, SaveData(store, paths, files));
}

}  // namespace qm
