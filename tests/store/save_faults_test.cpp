// Whatever step of a save fails, and wherever the program crashes, the last good data stays on
// the disk as QUIKMN.DAT, and once a later save is done, as QUIKMN.BAK.
#include <gtest/gtest.h>

#include "store/data_file.h"
#include "tests/store/memory_file_system.h"
#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

using Fault = MemoryFileSystem::Fault;

std::string Describe(Fault fault, int step, const MemoryFileSystem& files) {
    static const char* const kNames[] = {"none", "fail step", "fail from step", "crash before"};
    std::string text = std::string(kNames[static_cast<int>(fault)]) + " " + std::to_string(step);
    for (const std::string& done : files.Log()) text += "\n  " + done;
    return text;
}

class SaveFaultsTest : public ::testing::Test {
protected:
    void Reset() {
        files = MemoryFileSystem();
        files.Put(paths.backup, WriteStore(*StoreWithNames({"Older"})));
        files.Put(paths.data, good);
    }
    // The store of the data file with a change not yet saved.
    std::unique_ptr<CRegList> Changed(const Bytes& bytes) {
        auto store = ReadStore(bytes);
        store->InsertApp(std::make_unique<CRegData>("New " + std::to_string(store->GetSize())));
        return store;
    }
    int StepsOfASave() {
        Reset();
        EXPECT_EQ(SaveData(*Changed(good), paths, files), StoreOutcome::kOk);
        return files.Steps();
    }
    // No temporary file is left beside them.
    bool OnlyDataAndBackup() const {
        for (const std::string& path : files.Paths()) {
            if (path != paths.data && path != paths.backup) return false;
        }
        return true;
    }
    // Runs one save under the fault; false when the program crashed.
    bool SaveUnder(Fault fault, int step, CRegList& store, StoreOutcome& outcome) {
        files.Arm(fault, step);
        try {
            outcome = SaveData(store, paths, files);
            return true;
        } catch (const Crash&) {
            return false;
        }
    }

    const DataFilePaths paths{"C:\\QM\\QUIKMN.DAT", "C:\\QM\\QUIKMN.BAK"};
    const Bytes good = EditorBytes();
    MemoryFileSystem files;
};

TEST_F(SaveFaultsTest, AFailedStepLeavesTheDataFileAsItWasAndNoTemporaryFile) {
    const int steps = StepsOfASave();
    ASSERT_GT(steps, 3);
    for (int step = 0; step < steps; ++step) {
        Reset();
        auto store = Changed(good);
        // Twice: the save button, then Yes at the closing question, on a disk that stays full.
        for (int attempt = 0; attempt < 2; ++attempt) {
            StoreOutcome outcome = StoreOutcome::kOk;
            ASSERT_TRUE(SaveUnder(Fault::kFailStep, step, *store, outcome));
            const std::string what = Describe(Fault::kFailStep, step, files);
            EXPECT_EQ(outcome, StoreOutcome::kWriteFailed) << what;
            EXPECT_EQ(files.Get(paths.data), good) << what;
            EXPECT_TRUE(OnlyDataAndBackup()) << what;
            EXPECT_TRUE(store->IsModified()) << what;
        }
        files.Arm(Fault::kNone, 0);
        ASSERT_EQ(SaveData(*store, paths, files), StoreOutcome::kOk);
        EXPECT_EQ(files.Get(paths.backup), good);
        EXPECT_EQ(files.Get(paths.data), WriteStore(*store));
    }
}

TEST_F(SaveFaultsTest, AfterAnyFailureOrCrashARestartAndASaveKeepTheLastGoodData) {
    const int steps = StepsOfASave();
    const Bytes saved = WriteStore(*Changed(good));
    for (Fault fault : {Fault::kFailStep, Fault::kFailFromStep, Fault::kCrashBeforeStep}) {
        for (int step = 0; step < steps; ++step) {
            Reset();
            auto store = Changed(good);
            StoreOutcome outcome = StoreOutcome::kOk;
            // The save button, then Yes at the closing question, unless the first one crashed.
            if (SaveUnder(fault, step, *store, outcome)) SaveUnder(fault, step, *store, outcome);
            const std::string what = Describe(fault, step, files);

            files.Restart();
            // The data file is there and holds the old data or the new, whole; a temporary
            // file left by the crash is never read.
            const std::optional<Bytes> onDisk = files.Get(paths.data);
            ASSERT_TRUE(onDisk.has_value()) << what;
            EXPECT_TRUE(*onDisk == good || *onDisk == saved) << what;
            EXPECT_EQ(RecoverDataFile(paths, files), Recovery::kNone) << what;
            LoadedStore loaded = LoadData(paths.data, files);
            ASSERT_EQ(loaded.outcome, StoreOutcome::kOk) << what;
            const Bytes lastGood = *onDisk;

            auto next = Changed(WriteStore(*loaded.store));
            ASSERT_EQ(SaveData(*next, paths, files), StoreOutcome::kOk) << what;
            EXPECT_EQ(files.Get(paths.backup), lastGood) << what;
            EXPECT_EQ(files.Get(paths.data), WriteStore(*next)) << what;
            EXPECT_TRUE(OnlyDataAndBackup()) << what;
        }
    }
}

TEST_F(SaveFaultsTest, AnUnreadableDataFileNeverReplacesTheBackup) {
    // Left by a save that was cut short, or damaged by hand: the data lies in the backup.
    Reset();
    files.Put(paths.backup, good);
    files.Put(paths.data, Prefix(good, 40));
    LoadedStore loaded = LoadData(paths.data, files);
    ASSERT_EQ(loaded.outcome, StoreOutcome::kReadFailed);
    auto store = Changed(WriteStore(*loaded.store));
    ASSERT_EQ(SaveData(*store, paths, files), StoreOutcome::kOk);
    EXPECT_EQ(files.Get(paths.backup), good);
    EXPECT_EQ(files.Get(paths.data), WriteStore(*store));
}

TEST_F(SaveFaultsTest, AStoreTheFormatCannotHoldFailsAsAWriteError) {
    Reset();
    auto store = Changed(good);
    store->GetAt(0)
        ->GetItemList(kMiddleButton)
        .AppendItem(std::make_unique<CMenuData>(1, std::string(70000, 'x')));
    EXPECT_EQ(SaveData(*store, paths, files), StoreOutcome::kWriteFailed);
    EXPECT_EQ(files.Get(paths.data), good);
    EXPECT_TRUE(OnlyDataAndBackup());
}

// What a save stopped between its two renames by an older program, or a data file removed by
// hand, leaves: the start puts the data file back from the whole temporary file, else from the
// whole backup, and the load then reads it.
TEST_F(SaveFaultsTest, AStartPutsBackAMissingDataFileFromWhatTheSaveLeft) {
    const Bytes older = WriteStore(*StoreWithNames({"Older"}));
    const Bytes newer = WriteStore(*Changed(good));
    struct Case {
        const char* what;
        std::optional<Bytes> temporary, backup;
        Recovery recovery;
        std::optional<Bytes> data;  // after the recovery
    };
    const Case cases[] = {
        {"the whole temporary file and the backup", newer, older, Recovery::kFromTemporary, newer},
        {"the whole temporary file alone", newer, std::nullopt, Recovery::kFromTemporary, newer},
        {"a temporary file cut short and the backup", Prefix(newer, 40), older,
         Recovery::kFromBackup, older},
        {"the backup alone", std::nullopt, older, Recovery::kFromBackup, older},
        {"a backup cut short", std::nullopt, Prefix(older, 20), Recovery::kNone, std::nullopt},
        {"nothing: the first start", std::nullopt, std::nullopt, Recovery::kNone, std::nullopt},
    };
    for (const Case& c : cases) {
        files = MemoryFileSystem();
        if (c.temporary) files.Put(TemporaryPath(paths), *c.temporary);
        if (c.backup) files.Put(paths.backup, *c.backup);
        EXPECT_EQ(RecoverDataFile(paths, files), c.recovery) << c.what;
        EXPECT_EQ(files.Get(paths.data), c.data) << c.what;
        EXPECT_EQ(files.Get(paths.backup), c.backup) << c.what << ": the backup stays as it was";
        if (c.recovery == Recovery::kFromTemporary) {
            EXPECT_FALSE(files.Exists(TemporaryPath(paths))) << c.what;
        }
        const LoadedStore loaded = LoadData(paths.data, files);
        EXPECT_EQ(loaded.outcome, StoreOutcome::kOk) << c.what;
        EXPECT_EQ(WriteStore(*loaded.store), c.data.value_or(EmptyStoreBytes())) << c.what;
    }
}

TEST_F(SaveFaultsTest, ARecoveryThatCrashesKeepsTheBackupForTheNextStart) {
    const Bytes older = WriteStore(*StoreWithNames({"Older"}));
    for (int step = 0;; ++step) {
        files = MemoryFileSystem();
        files.Put(paths.backup, older);
        files.Arm(Fault::kCrashBeforeStep, step);
        bool crashed = false;
        try {
            RecoverDataFile(paths, files);
        } catch (const Crash&) {
            crashed = true;
        }
        files.Restart();
        const std::string what = Describe(Fault::kCrashBeforeStep, step, files);
        EXPECT_EQ(files.Get(paths.backup), older) << what;
        // Once the copy is whole on the disk, it is what the next start takes.
        if (!files.Exists(paths.data)) {
            EXPECT_NE(RecoverDataFile(paths, files), Recovery::kNone) << what;
        }
        EXPECT_EQ(files.Get(paths.data), older) << what;
        if (!crashed) break;
    }
}

// A scanner or an indexer holding a new file for a moment delays the save; one that keeps
// holding it fails the save after about a second, with the last good data in place.
TEST_F(SaveFaultsTest, ARenameRefusedForAMomentIsTriedAgainForAboutASecond) {
    struct Case {
        int heldAttempts;
        StoreOutcome outcome;
    };
    for (const Case c : {Case{1, StoreOutcome::kOk}, Case{12, StoreOutcome::kOk},
                         Case{1000, StoreOutcome::kWriteFailed}}) {
        Reset();
        auto store = Changed(good);
        files.HoldRenames(c.heldAttempts);
        EXPECT_EQ(SaveData(*store, paths, files), c.outcome) << c.heldAttempts;
        EXPECT_GT(files.Paused(), std::chrono::milliseconds(0)) << c.heldAttempts;
        EXPECT_LE(files.Paused(), std::chrono::milliseconds(1500)) << c.heldAttempts;
        if (c.outcome == StoreOutcome::kOk) {
            EXPECT_EQ(ReadStore(*files.Get(paths.data))->GetSize(), store->GetSize());
        } else {
            EXPECT_EQ(files.Get(paths.data), good);
            EXPECT_TRUE(OnlyDataAndBackup());
        }
    }
}

// Read-only is the user's word that the file stays as it is: every save refuses alike, before
// anything is written, and names the file.
TEST_F(SaveFaultsTest, AReadOnlyDataFileOrBackupRefusesEverySaveAndIsNamed) {
    for (const auto& [readOnly, name] :
         {std::pair{paths.data, "QUIKMN.DAT"}, std::pair{paths.backup, "QUIKMN.BAK"}}) {
        Reset();
        files.SetReadOnly(readOnly, true);
        const std::optional<Bytes> data = files.Get(paths.data);
        const std::optional<Bytes> backup = files.Get(paths.backup);
        auto store = Changed(good);
        for (int attempt = 0; attempt < 2; ++attempt) {
            SaveCheck check;
            check.known = files.Stamp(paths.data);
            EXPECT_EQ(SaveData(*store, paths, files, &check), StoreOutcome::kReadOnly)
                << name << " " << attempt;
            EXPECT_EQ(check.refusing, name);
            EXPECT_EQ(files.Get(paths.data), data) << name << " " << attempt;
            EXPECT_EQ(files.Get(paths.backup), backup) << name << " " << attempt;
            EXPECT_TRUE(OnlyDataAndBackup()) << name;
            EXPECT_TRUE(store->IsModified()) << name;
        }
        files.SetReadOnly(readOnly, false);
        EXPECT_EQ(SaveData(*store, paths, files), StoreOutcome::kOk) << name;
    }
}

// Another program's data file is replaced only when the save is told to; a file this run wrote
// itself, or one that has gone, needs no word.
TEST_F(SaveFaultsTest, ADataFileChangedSinceTheLoadIsReplacedOnlyWhenToldTo) {
    const Bytes theirs = WriteStore(*StoreWithNames({"Theirs"}));
    struct Case {
        const char* what;
        bool dataAtLoad;
        std::optional<Bytes> putMeanwhile;  // by another program; nullopt: the file removed
        StoreOutcome firstSave;
    };
    const Case cases[] = {
        {"rewritten by another program", true, theirs, StoreOutcome::kChangedOnDisk},
        {"made by another program after a start without one", false, theirs,
         StoreOutcome::kChangedOnDisk},
        {"the same bytes written again", true, good, StoreOutcome::kChangedOnDisk},
        {"removed by another program", true, std::nullopt, StoreOutcome::kOk},
    };
    for (const Case& c : cases) {
        Reset();
        if (!c.dataAtLoad) files.Remove(paths.data);
        SaveCheck check;
        LoadedStore loaded = LoadData(paths.data, files);
        check.known = loaded.stamp;
        if (c.putMeanwhile) {
            files.Put(paths.data, *c.putMeanwhile);
        } else {
            files.Remove(paths.data);
        }
        const std::optional<Bytes> before = files.Get(paths.data);
        auto store = Changed(good);
        EXPECT_EQ(SaveData(*store, paths, files, &check), c.firstSave) << c.what;
        if (c.firstSave == StoreOutcome::kChangedOnDisk) {
            EXPECT_EQ(files.Get(paths.data), before) << c.what;
            EXPECT_TRUE(store->IsModified()) << c.what;
            check.replaceChanged = true;
            EXPECT_EQ(SaveData(*store, paths, files, &check), StoreOutcome::kOk) << c.what;
            EXPECT_EQ(files.Get(paths.backup), before) << c.what;
        }
        EXPECT_EQ(files.Get(paths.data), WriteStore(*store)) << c.what;
        EXPECT_FALSE(check.replaceChanged) << c.what << ": the word counts for one save";
        store->InsertApp(std::make_unique<CRegData>("Later"));
        EXPECT_EQ(SaveData(*store, paths, files, &check), StoreOutcome::kOk)
            << c.what << ": the file this run wrote";
    }
}

}  // namespace
}  // namespace qm::test
