#include "ui/store_feedback.h"

#include "res/string_table.h"
#include "ui/message_box.h"

namespace qm {

namespace {

void ShowFailure(Feedback& feedback, Hwnd owner, StoreOutcome outcome, const SaveCheck& check) {
    // Outcomes without a text, success and a changed file, show nothing.
    if (std::optional<StringId> text = StoreOutcomeMessage(outcome)) {
        ShowMessageNaming(feedback, owner, *text, check.refusing, kErrorBoxStyle);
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

// The read error, and below it where the file that did not read was kept, or that it was not.
void TellUnreadableKept(Feedback& feedback, const std::optional<std::string>& aside) {
    std::string text(LoadStringCp932(kIdsReadError));
    text += '\n';
    text += aside ? FillName(kIdsUnreadableKept, *aside)
                  : std::string(LoadStringCp932(kIdsUnreadableNotKept));
    feedback.MessageBox(kNoWindow, text, ProgramTitle(), kErrorBoxStyle);
}

}  // namespace

std::optional<StringId> StoreOutcomeMessage(StoreOutcome outcome) {
    switch (outcome) {
        case StoreOutcome::kOk: return std::nullopt;
        case StoreOutcome::kNoMemory: return kIdsMemoryError;
        case StoreOutcome::kReadFailed: return kIdsReadError;
        case StoreOutcome::kWriteFailed: return kIdsWriteError;
        case StoreOutcome::kReadOnly: return kIdsFileReadOnly;
        case StoreOutcome::kChangedOnDisk: return std::nullopt;
    }
    // Reached only by a value outside the enumerators.
    return std::nullopt;
}

std::unique_ptr<CRegList> LoadDataShowingFailure(Feedback& feedback, Pointer& pointer,
                                                 FileSystem& files, const DataFilePaths& paths,
                                                 SaveCheck& check) {
    WaitCursor cursor(pointer);
    Recovery recovery = RecoverDataFile(paths, files);
    LoadedStore loaded = LoadData(paths.data, files);
    const bool damaged = loaded.damaged;
    if (damaged) {
        // Kept where no save replaces it; the backup's data then comes back at once.
        const std::optional<std::string> aside = KeepUnreadableAside(paths, files);
        TellUnreadableKept(feedback, aside);
        if (aside) {
            recovery = RecoverDataFile(paths, files);
            loaded = LoadData(paths.data, files);
        }
    }
    if (recovery != Recovery::kNone) {
        ShowMessage(feedback, kNoWindow,
                    recovery == Recovery::kFromTemporary ? kIdsRecoveredFromTemporary
                                                         : kIdsRecoveredFromBackup,
                    kMbOk | kMbIconInformation);
    }
    if (!damaged) ShowFailure(feedback, kNoWindow, loaded.outcome, check);
    check.known = loaded.stamp;
    return std::move(loaded.store);
}

bool SaveDataShowingFailure(Feedback& feedback, Pointer& pointer, Hwnd owner, FileSystem& files,
                            CRegList& store, const DataFilePaths& paths, SaveCheck& check) {
    WaitCursor cursor(pointer);
    // Captures by reference, so the second call sees the flag set in between.
    auto save = [&] { return SaveData(store, paths, files, &check); };
    StoreOutcome outcome = save();
    if (outcome == StoreOutcome::kChangedOnDisk) {
        // Any answer but Yes ends here with no second attempt and no error box.
        if (ShowMessage(feedback, owner, kIdsDataFileChanged, kMbYesNo | kMbIconQuestion) !=
            kIdYes) {
            return false;
        }
        // The consent covers this one attempt; with the flag cleared again, a later save asks anew
        // if the file has changed.
        check.replaceChanged = true;
        outcome = save();
        check.replaceChanged = false;
    }
    ShowFailure(feedback, owner, outcome, check);
    return outcome == StoreOutcome::kOk;
}

}  // namespace qm
