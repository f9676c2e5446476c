#include "ui/store_feedback.h"

#include "ui/message_box.h"

namespace qm {

namespace {

void ShowFailure(Platform& platform, Hwnd owner, StoreOutcome outcome) {
    if (std::optional<StringId> text = StoreOutcomeMessage(outcome)) {
        ShowMessage(platform, owner, *text, kErrorBoxStyle);
    }
}

// The arrow comes back however the load or save ends.
class WaitCursor {
public:
    explicit WaitCursor(Platform& platform) : platform_(platform) {
        platform_.SetCursor(SystemCursor::kWait);
    }
    ~WaitCursor() { platform_.SetCursor(SystemCursor::kArrow); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Platform& platform_;
};

}  // namespace

std::optional<StringId> StoreOutcomeMessage(StoreOutcome outcome) {
    switch (outcome) {
        case StoreOutcome::kOk: return std::nullopt;
        case StoreOutcome::kNoMemory: return kIdsMemoryError;
        case StoreOutcome::kReadFailed: return kIdsReadError;
        case StoreOutcome::kWriteFailed: return kIdsWriteError;
    }
    return std::nullopt;
}

std::unique_ptr<CRegList> LoadDataShowingFailure(Platform& platform, FileSystem& files,
                                                 const std::string& path) {
    WaitCursor cursor(platform);
    LoadedStore loaded = LoadData(path, files);
    ShowFailure(platform, kNoWindow, loaded.outcome);
    return std::move(loaded.store);
}

void SaveDataShowingFailure(Platform& platform, Hwnd owner, FileSystem& files, CRegList& store,
                            const DataFilePaths& paths) {
    WaitCursor cursor(platform);
    ShowFailure(platform, owner, SaveData(store, paths, files));
}

}  // namespace qm
