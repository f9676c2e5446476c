// What the user sees of loading and saving, on the simulation.
#include <gtest/gtest.h>

#include <new>

#include "res/string_table.h"
#include "store/errors.h"
#include "tests/support/sim_harness.h"
#include "ui/store_feedback.h"

namespace qm::test {
namespace {

TEST(StoreFeedback, EachFailureHasItsMessage) {
    EXPECT_EQ(StoreOutcomeMessage(StoreOutcome::kOk), std::nullopt);
    EXPECT_EQ(StoreOutcomeMessage(StoreOutcome::kNoMemory), kIdsMemoryError);
    EXPECT_EQ(StoreOutcomeMessage(StoreOutcome::kReadFailed), kIdsReadError);
    EXPECT_EQ(StoreOutcomeMessage(StoreOutcome::kWriteFailed), kIdsWriteError);
    EXPECT_EQ(StoreOutcomeMessage(StoreOutcome::kReadOnly), kIdsFileReadOnly);
    EXPECT_EQ(StoreOutcomeMessage(StoreOutcome::kChangedOnDisk), std::nullopt) << "a question";
}

// A data file that exists and whose every opening fails, with a file error or for memory.
class BrokenFiles final : public FileSystem {
public:
    // Read at each failing call, so it has to be set before the load that should fail for memory.
    bool outOfMemory = false;
    bool Exists(const std::string&) override { return true; }
    bool IsReadOnly(const std::string&) override { return false; }
    // The same empty stamp each time, so the file does not seem changed on disk between load and
    // save.
    std::optional<FileStamp> Stamp(const std::string&) override { return FileStamp{}; }
    void Remove(const std::string&) override { Fail(); }
    void Rename(const std::string&, const std::string&) override { Fail(); }
    void Pause(std::chrono::milliseconds) override {}
    std::unique_ptr<OutputFile> Create(const std::string&) override { Fail(); }
    std::unique_ptr<InputFile> OpenForReading(const std::string&) override { Fail(); }

private:
    // Being noreturn lets Create and OpenForReading end in it without returning a value. The
    // exception's type picks the message: bad_alloc leads to the memory error, FileError to the
    // read or write error.
    [[noreturn]] void Fail() const {
        if (outOfMemory) throw std::bad_alloc();
        throw FileError("broken");
    }
};

// Starts the program on broken files. Members are built in the order below and destroyed in
// reverse, so the system, the platform and the files outlive the app that is given them.
struct BrokenStart {
    explicit BrokenStart(bool outOfMemory) {
        files.outOfMemory = outOfMemory;
        // InitInstance loads the data, so the flag is set first. A failed load still lets the
        // program start; abort is used because a gtest ASSERT cannot stand in a constructor.
        if (!app.InitInstance("C:\\QUIKMN.EXE")) std::abort();
    }
    sim::SimSystem system;
    sim::SimPlatform platform{system, system.CreateTask()};
    BrokenFiles files;
    CMausexApp app{platform, files};
};

TEST(StoreFeedback, FailedLoadIsShownWithoutOwnerUnderTheWaitCursor) {
    for (const auto& [outOfMemory, text] :
         {std::pair{false, kIdsReadError}, std::pair{true, kIdsMemoryError}}) {
        BrokenStart start(outOfMemory);
        ASSERT_EQ(start.system.MessageBoxes().size(), 1u) << outOfMemory;
        const sim::ShownMessageBox& box = start.system.MessageBoxes()[0];
        EXPECT_EQ(box.text, LoadStringCp932(text));
        EXPECT_EQ(box.caption, LoadStringCp932(kIdsTitle));
        EXPECT_EQ(box.owner, kNoWindow);
        EXPECT_EQ(box.style, kMbOk | kMbIconExclamation);
        EXPECT_EQ(start.system.Cursors(),
                  (std::vector<SystemCursor>{SystemCursor::kWait, SystemCursor::kArrow}));
        EXPECT_EQ(start.app.Store().GetSize(), 0);
    }
}

TEST(StoreFeedback, FailedSaveIsShownOwnedByTheMainWindow) {
    for (const auto& [outOfMemory, text] :
         {std::pair{false, kIdsWriteError}, std::pair{true, kIdsMemoryError}}) {
        BrokenStart start(outOfMemory);
        start.app.Store().InsertApp(std::make_unique<CRegData>("Editor"));
        const Hwnd main = start.app.MainWindow()->Window();
        start.app.MainWindow()->SaveData();
        ASSERT_EQ(start.system.MessageBoxes().size(), 2u) << outOfMemory;
        // Box 0 is the one from the failed load at the start; the save adds box 1.
        const sim::ShownMessageBox& box = start.system.MessageBoxes()[1];
        EXPECT_EQ(box.text, LoadStringCp932(text));
        EXPECT_EQ(box.owner, main);
        EXPECT_EQ(box.style, kMbOk | kMbIconExclamation);
        // One wait and arrow pair from the load and one from the save: the arrow comes back
        // although the save failed.
        EXPECT_EQ(start.system.Cursors(),
                  (std::vector<SystemCursor>{SystemCursor::kWait, SystemCursor::kArrow,
                                             SystemCursor::kWait, SystemCursor::kArrow}));
        // A failed save must leave the change marked as unsaved, or it could be lost without
        // another try.
        EXPECT_TRUE(start.app.Store().IsModified());
    }
}

}  // namespace
}  // namespace qm::test
