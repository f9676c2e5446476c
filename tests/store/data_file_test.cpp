#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "posix/host_file_system.h"
#include "store/data_file.h"
#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Names the call that is to fail; with kNone the file system below is a plain pass-through.
enum class Step { kNone, kRename, kCreate, kWrite };

// The host file system with one chosen step failing; a write fails after `writeBudget` bytes.
class FaultyFileSystem : public FileSystem {
public:
    Step failing = Step::kNone;
    // Looked at only when `failing` is kWrite. It is copied into each file as it is created, so it
    // must be set before SaveData runs, and a second file would start with the full amount again.
    std::size_t writeBudget = 0;

    bool Exists(const std::string& path) override { return host_.Exists(path); }
    bool IsReadOnly(const std::string& path) override { return host_.IsReadOnly(path); }
    std::optional<FileStamp> Stamp(const std::string& path) override { return host_.Stamp(path); }
    void Remove(const std::string& path) override { host_.Remove(path); }
    void Rename(const std::string& from, const std::string& to) override {
        if (failing == Step::kRename) throw FileError("rename refused");
        host_.Rename(from, to);
    }
    void Pause(std::chrono::milliseconds time) override { host_.Pause(time); }
    std::unique_ptr<OutputFile> Create(const std::string& path) override {
        if (failing == Step::kCreate) throw FileError("disk full");
        auto file = host_.Create(path);
        if (failing != Step::kWrite) return file;
        return std::make_unique<ShortFile>(std::move(file), writeBudget);
    }
    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        return host_.OpenForReading(path);
    }

private:
    // Wraps a real output file and behaves like a disk that fills up in the middle of a write.
    class ShortFile : public OutputFile {
    public:
        ShortFile(std::unique_ptr<OutputFile> file, std::size_t budget)
            : file_(std::move(file)), budget_(budget) {}
        void Write(const std::uint8_t* data, std::size_t size) override {
            // Writes the part that fits before failing, so the real file is left incomplete. With
            // a budget of 50 and a block of 92 bytes, 50 bytes are written, the budget drops to 0
            // and the error is thrown.
            const std::size_t fits = std::min(size, budget_);
            file_->Write(data, fits);
            budget_ -= fits;
            if (fits < size) throw FileError("disk full");
        }
        void FlushToDisk() override { file_->FlushToDisk(); }
        void Close() override { file_->Close(); }

    private:
        std::unique_ptr<OutputFile> file_;
        std::size_t budget_;
    };

    FileSystem& host_ = HostFileSystem();
};

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time apart. Removing
        // the directory first clears what an interrupted run with the same id may have left.
        dir_ = fs::temp_directory_path() /
               ("quikmn-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        paths_ = {(dir_ / "QUIKMN.DAT").string(), (dir_ / "QUIKMN.BAK").string()};
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void WriteFile(const std::string& path, const Bytes& bytes) {
        // Opening the stream this way empties an existing file, so a shorter content leaves no old
        // bytes behind. The temporary stream is closed at the end of the statement, before the
        // code under test opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    static std::optional<Bytes> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened gives nullopt, which keeps it distinct from an existing file
        // of zero bytes.
        if (!in) return std::nullopt;
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    DataFilePaths paths_;
    FaultyFileSystem files_;
};

TEST_F(DataFileTest, MissingFileGivesAnEmptyStoreSilently) {
    LoadedStore loaded = LoadData(paths_.data, files_);
    EXPECT_EQ(loaded.outcome, StoreOutcome::kOk);
    EXPECT_EQ(loaded.store->GetSize(), 0);
    // A store that doesn't come from a file starts with version 100.
    EXPECT_EQ(loaded.store->m_wVersion, 100);
    EXPECT_FALSE(loaded.store->IsModified());
}

TEST_F(DataFileTest, UnreadableFilesFailToReadAndStayUntouched) {
    const Bytes cut = Prefix(EditorBytes(), 40);
    // An empty file counts as unreadable, unlike a missing one. The other two are the 92-byte
    // sample cut at 40 bytes and a text that has nothing to do with the format.
    for (const Bytes& bytes : {Bytes{}, cut, Text("not a data file")}) {
        WriteFile(paths_.data, bytes);
        LoadedStore loaded = LoadData(paths_.data, files_);
        EXPECT_EQ(loaded.outcome, StoreOutcome::kReadFailed);
        EXPECT_EQ(loaded.store->GetSize(), 0);
        // A failed load must not alter the file, so that its content is still there for the user.
        EXPECT_EQ(ReadFile(paths_.data), bytes);
    }
}

TEST_F(DataFileTest, DirectoryNamedLikeTheDataFileExistsAndFailsToOpen) {
    fs::create_directory(paths_.data);
    LoadedStore loaded = LoadData(paths_.data, files_);
    EXPECT_EQ(loaded.outcome, StoreOutcome::kReadFailed);
    EXPECT_FALSE(loaded.damaged) << "nothing was read: no store's bytes to keep";
    EXPECT_EQ(loaded.store->GetSize(), 0);
}

// Kept aside under the first free name that says so; the data file is gone, the backup as it
// was, and one more unreadable file takes the next name.
TEST_F(DataFileTest, AnUnreadableDataFileIsKeptAsideUnderAFreeName) {
    const Bytes bad = Text("not a data file");
    WriteFile(paths_.backup, EditorBytes());
    for (const char* name : {"QUIKMN.DAT.unreadable", "QUIKMN.DAT.unreadable-2"}) {
        WriteFile(paths_.data, bad);
        ASSERT_TRUE(LoadData(paths_.data, files_).damaged);
        EXPECT_EQ(KeepUnreadableAside(paths_, files_), std::optional<std::string>(name));
        EXPECT_FALSE(fs::exists(paths_.data));
        EXPECT_EQ(ReadFile((fs::path(paths_.data).parent_path() / name).string()), bad);
        EXPECT_EQ(ReadFile(paths_.backup), EditorBytes());
    }
    for (int n = 3; n <= 9; ++n) {
        WriteFile(paths_.data + ".unreadable-" + std::to_string(n), bad);
    }
    WriteFile(paths_.data, bad);
    EXPECT_EQ(KeepUnreadableAside(paths_, files_), std::nullopt) << "every name taken";
    EXPECT_EQ(ReadFile(paths_.data), bad);
}

TEST_F(DataFileTest, FirstSaveCreatesTheFileAndTheSecondMakesTheBackup) {
    auto store = EditorStore();
    EXPECT_EQ(SaveData(*store, paths_, files_), StoreOutcome::kOk);
    EXPECT_EQ(ReadFile(paths_.data), EditorBytes());
    // There was no earlier data file that could have become the backup.
    EXPECT_FALSE(fs::exists(paths_.backup));
    EXPECT_FALSE(store->IsModified());

    // Empties the store, so the two saves have different contents and the checks below can tell
    // which one each file holds.
    store->RemoveApp("Editor");
    EXPECT_EQ(SaveData(*store, paths_, files_), StoreOutcome::kOk);
    EXPECT_EQ(ReadFile(paths_.data), EmptyStoreBytes());
    EXPECT_EQ(ReadFile(paths_.backup), EditorBytes());

    LoadedStore loaded = LoadData(paths_.data, files_);
    EXPECT_EQ(loaded.outcome, StoreOutcome::kOk);
    EXPECT_EQ(loaded.store->GetSize(), 0);
    EXPECT_FALSE(loaded.store->IsModified());
}

TEST_F(DataFileTest, FailedStepsLeaveBothFilesAsTheyWereAndNoTemporaryFile) {
    const Bytes oldBackup = Text("old backup");
    const Bytes oldData = EmptyStoreBytes();
    struct Case {
        const char* what;
        Step step;
        std::size_t writeBudget;
    } cases[] = {
        {"renaming", Step::kRename, 0},
        {"creating the temporary file", Step::kCreate, 0},
        {"writing", Step::kWrite, 50},
        {"writing nothing", Step::kWrite, 0},
    };
    for (const Case& c : cases) {
        WriteFile(paths_.backup, oldBackup);
        WriteFile(paths_.data, oldData);
        files_.failing = c.step;
        files_.writeBudget = c.writeBudget;

        // A loaded store with one list changed: the write clears every flag before the last
        // block reaches the disk, so only the failure handling can keep it offered for saving.
        auto store = ReadStore(EditorBytes());
        store->GetAt(0)->GetItemList(kRightButton).MoveItem(0, 0);
        EXPECT_EQ(SaveData(*store, paths_, files_), StoreOutcome::kWriteFailed) << c.what;
        EXPECT_EQ(ReadFile(paths_.backup), oldBackup) << c.what;
        EXPECT_EQ(ReadFile(paths_.data), oldData) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
            << c.what;
        EXPECT_TRUE(store->IsModified()) << c.what << ": still offered for saving";
        EXPECT_EQ(store->GetSize(), 1) << c.what;
        fs::remove(paths_.backup);
        fs::remove(paths_.data);
    }
}

TEST_F(DataFileTest, ALeftoverTemporaryFileIsNeverReadAndIsReplaced) {
    WriteFile(paths_.data, EditorBytes());
    // A half-written save from an earlier run is imitated by putting bytes that can't be read as a
    // store under the temporary name.
    WriteFile(TemporaryPath(paths_), Text("left by a crash"));
    LoadedStore loaded = LoadData(paths_.data, files_);
    ASSERT_EQ(loaded.outcome, StoreOutcome::kOk);
    // The one registration comes from the real data file, so the leftover was not used.
    EXPECT_EQ(loaded.store->GetSize(), 1);
    loaded.store->RemoveApp("Editor");
    EXPECT_EQ(SaveData(*loaded.store, paths_, files_), StoreOutcome::kOk);
    EXPECT_EQ(ReadFile(paths_.data), EmptyStoreBytes());
    EXPECT_EQ(ReadFile(paths_.backup), EditorBytes());
    // The save reuses the temporary name and must get past the old file; nothing remains under
    // that name afterwards.
    EXPECT_FALSE(fs::exists(TemporaryPath(paths_)));
}

TEST_F(DataFileTest, StoreTooLargeForTheIndexCounterIsAWriteError) {
    auto store = std::make_unique<CRegList>();
    auto reg = std::make_unique<CRegData>("A");
    for (int i = 0; i < 33000; ++i) reg->GetItemList(kMiddleButton).InsertSeparator(0);
    store->InsertApp(std::move(reg));
    EXPECT_EQ(SaveData(*store, paths_, files_), StoreOutcome::kWriteFailed);
    EXPECT_TRUE(store->IsModified());
}

}  // namespace
}  // namespace qm::test
