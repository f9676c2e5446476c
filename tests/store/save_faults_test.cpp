// Whatever step of a save fails, and wherever the program crashes, the last good data stays on
// the disk: as QUIKMN.DAT, or as QUIKMN.BAK once a later save has moved it there.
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
            // The data file holds the old data or the new, whole, or is missing for a moment
            // of the rotation; a temporary file left by the crash is never read.
            const std::optional<Bytes> onDisk = files.Get(paths.data);
            if (onDisk) {
                EXPECT_TRUE(*onDisk == good || *onDisk == saved) << what;
            }
            LoadedStore loaded = LoadData(paths.data, files);
            ASSERT_EQ(loaded.outcome, StoreOutcome::kOk) << what;
            const Bytes lastGood = onDisk.value_or(good);
            if (!onDisk) {
                EXPECT_EQ(files.Get(paths.backup), good) << what;
            }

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
    store->GetAt(0)->m_pMiddleItems->AppendItem(
        std::make_unique<CMenuData>(1, std::string(70000, 'x')));
    EXPECT_EQ(SaveData(*store, paths, files), StoreOutcome::kWriteFailed);
    EXPECT_EQ(files.Get(paths.data), good);
    EXPECT_TRUE(OnlyDataAndBackup());
}

}  // namespace
}  // namespace qm::test
