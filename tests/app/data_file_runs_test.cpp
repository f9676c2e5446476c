// The data file through whole runs on the simulation, on files in memory: what a start finds of
// an interrupted save, and saves that cannot or should not replace the file, at the save
// button and at the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mausex_app.h"
#include "res/string_table.h"
#include "sim/sim_platform.h"
#include "store/reg_list_io.h"
#include "tests/store/memory_file_system.h"
#include "tests/store/sample_stores.h"
#include "ui/control_ids.h"
#include "ui/mausex_dlg.h"
#include "ui/message_box.h"

namespace qm::test {
namespace {

// Runs the whole program on a simulated desktop with files held in memory, and judges it by the
// boxes it shows and the bytes left in the data file and its backup. A test puts files down,
// starts a run, changes the store, and then sends a save or a close. Answers are queued before
// that send, because it returns when the boxes have already been dealt with. Trouble is made by
// altering the memory file system, and each run owns its files and its system, so nothing carries
// over to the next.
constexpr std::string_view kProgram = "C:\\UTIL\\QUIKMN.EXE";
// These have to agree with kProgram: the run is told just its own path and finds its files from
// that, so files put elsewhere would not be seen.
const DataFilePaths kPaths{"C:\\UTIL\\QUIKMN.DAT", "C:\\UTIL\\QUIKMN.BAK"};

std::string Text(StringId id) { return std::string(LoadStringCp932(id)); }
// String 54 begins with the name of the file that refuses.
std::string Refusal(const std::string& name) { return name + Text(kIdsFileReadOnly).substr(2); }

// One run of the program on files in memory.
class ProgramOnFiles {
public:
    bool Start() { return app.InitInstance(kProgram); }
    Hwnd Main() const { return app.MainWindow()->Window(); }
    void Change() { app.Store().InsertApp(std::make_unique<CRegData>("New")); }
    void PressSave() { system.SendMessage(Main(), kWmCommand, QM_MAIN_SAVE_DATA, 0); }
    void Close() { system.SendMessage(Main(), kWmClose, 0, 0); }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> NewBoxes() {
        // seen_ counts the texts already handed out, so a second call in a row gives an empty
        // vector. Comparing the whole vector therefore also shows that no extra box came up.
        std::vector<std::string> texts;
        for (; seen_ < system.MessageBoxes().size(); ++seen_) {
            texts.push_back(system.MessageBoxes()[seen_].text);
        }
        return texts;
    }

    // Members are built in this order: platform needs system, and app needs platform and files.
    // Keep app after them, so that it is also destroyed before them.
    MemoryFileSystem files;
    sim::SimSystem system;
    sim::SimPlatform platform{system, system.CreateTask()};
    CMausexApp app{platform, files};

private:
    std::size_t seen_ = 0;
};

TEST(DataFileRuns, AStartTellsThatItPutTheDataFileBackFromWhatASaveLeft) {
    struct Case {
        const char* what;
        bool temporary;
        StringId told;
    };
    for (const Case& c : {Case{"the temporary file", true, kIdsRecoveredFromTemporary},
                          Case{"the backup", false, kIdsRecoveredFromBackup}}) {
        ProgramOnFiles run;
        run.files.Put(c.temporary ? TemporaryPath(kPaths) : kPaths.backup, EditorBytes());
        ASSERT_TRUE(run.Start()) << c.what;
        EXPECT_EQ(run.NewBoxes(), std::vector<std::string>{Text(c.told)}) << c.what;
        EXPECT_EQ(run.system.MessageBoxes()[0].style, kMbOk | kMbIconInformation) << c.what;
        EXPECT_EQ(Names(run.app.Store()), std::vector<std::string>{"Editor"}) << c.what;
        // Loading the store from the leftover would satisfy the check above; this one demands that
        // the start also wrote the data file again, before any save.
        EXPECT_EQ(run.files.Get(kPaths.data), EditorBytes()) << c.what;
    }
}

// An unreadable data file is no longer lost to the next save: kept aside, the user told where,
// and the backup's registrations back at once; without a backup the run starts empty.
TEST(DataFileRuns, AnUnreadableDataFileIsKeptAsideAndTheUserToldWhere) {
    const Bytes bad{'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'};
    const std::string kept = kPaths.data + ".unreadable";
    const std::string told =
        Text(kIdsReadError) + "\n" + FillName(kIdsUnreadableKept, "QUIKMN.DAT.unreadable");
    for (const bool backup : {true, false}) {
        ProgramOnFiles run;
        run.files.Put(kPaths.data, bad);
        if (backup) run.files.Put(kPaths.backup, EditorBytes());
        ASSERT_TRUE(run.Start());
        std::vector<std::string> boxes{told};
        if (backup) boxes.push_back(Text(kIdsRecoveredFromBackup));
        EXPECT_EQ(run.NewBoxes(), boxes) << backup;
        EXPECT_EQ(run.files.Get(kept), bad) << backup;
        EXPECT_EQ(Names(run.app.Store()),
                  backup ? std::vector<std::string>{"Editor"} : std::vector<std::string>{});
        // The next save replaces nothing the user might want back.
        run.Change();
        run.PressSave();
        EXPECT_TRUE(run.NewBoxes().empty()) << backup;
        EXPECT_EQ(run.files.Get(kept), bad) << backup;
        EXPECT_EQ(run.files.Get(kPaths.backup).has_value(), backup) << backup;
    }
}

// A data file that cannot be moved aside is told, and the read error once.
TEST(DataFileRuns, AnUnreadableDataFileThatCannotBeKeptAsideIsTold) {
    ProgramOnFiles run;
    run.files.Put(kPaths.data, Bytes{'x'});
    for (int n = 1; n <= 9; ++n) {
        run.files.Put(kPaths.data + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n)),
                      Bytes{'y'});
    }
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.NewBoxes(),
              std::vector<std::string>{Text(kIdsReadError) + "\n" + Text(kIdsUnreadableNotKept)});
    EXPECT_EQ(run.files.Get(kPaths.data), Bytes{'x'});
}

// Yes at the close asks for a save; one that does not happen keeps the program open with its
// changes, to be saved once the cause is gone, or left with No.
TEST(DataFileRuns, YesAtTheCloseWithASaveThatDoesNotHappenKeepsTheProgramOpen) {
    struct Case {
        const char* what;
        void (*spoil)(MemoryFileSystem&);
        void (*mend)(MemoryFileSystem&);
        std::vector<int> answers;  // to the question and what follows it
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a disk that refuses every write",
         [](MemoryFileSystem& f) { f.Arm(MemoryFileSystem::Fault::kFailFromStep, 0); },
         [](MemoryFileSystem& f) { f.Arm(MemoryFileSystem::Fault::kNone, 0); },
         {kIdYes, kIdOk},
         {Text(kIdsSaveQuestion), Text(kIdsWriteError)}},
        {"a read-only data file",
         [](MemoryFileSystem& f) { f.SetReadOnly(kPaths.data, true); },
         [](MemoryFileSystem& f) { f.SetReadOnly(kPaths.data, false); },
         {kIdYes, kIdOk},
         {Text(kIdsSaveQuestion), Refusal("QUIKMN.DAT")}},
        {"a data file changed by another program, not to be replaced",
         [](MemoryFileSystem& f) { f.Put(kPaths.data, EditorWithSeparatorsBytes()); },
         [](MemoryFileSystem&) {},
         {kIdYes, kIdNo},
         {Text(kIdsSaveQuestion), Text(kIdsDataFileChanged)}},
    };
    for (const Case& c : cases) {
        ProgramOnFiles run;
        run.files.Put(kPaths.data, EditorBytes());
        ASSERT_TRUE(run.Start());
        run.Change();
        c.spoil(run.files);
        // Taken after spoil, not before: in the third case spoil itself replaces the contents, and
        // what must survive the refused save is the other program's version, not EditorBytes.
        const std::optional<Bytes> before = run.files.Get(kPaths.data);
        for (int answer : c.answers) run.system.AnswerNextMessageBox(answer);
        run.Close();
        EXPECT_EQ(run.NewBoxes(), c.boxes) << c.what;
        EXPECT_TRUE(run.system.IsWindow(run.Main())) << c.what;
        // The changes must stay marked as unsaved. If the save that did not happen cleared the
        // mark, the next close would have nothing to ask about and the new entry would be lost.
        EXPECT_TRUE(run.app.Store().IsModified()) << c.what;
        EXPECT_EQ(run.files.Get(kPaths.data), before) << c.what;

        c.mend(run.files);
        // Both answers are queued in each case, but the second is for the last one, where mend
        // does nothing and the other program's file is still in place.
        run.system.AnswerNextMessageBox(kIdYes);
        run.system.AnswerNextMessageBox(kIdYes);  // to replace another program's file
        run.Close();
        EXPECT_FALSE(run.system.IsWindow(run.Main())) << c.what;
        EXPECT_EQ(run.files.Get(kPaths.data), WriteStore(run.app.Store())) << c.what;
    }
}

TEST(DataFileRuns, EverySaveOfAReadOnlyFileIsRefusedAlikeAndNamesTheFile) {
    for (const auto& [path, name] :
         {std::pair{kPaths.data, "QUIKMN.DAT"}, std::pair{kPaths.backup, "QUIKMN.BAK"}}) {
        ProgramOnFiles run;
        run.files.Put(kPaths.data, EditorBytes());
        // The two files differ in content, so a save that copied one over the other before it was
        // refused would show in the checks at the end.
        run.files.Put(kPaths.backup, EmptyStoreBytes());
        run.files.SetReadOnly(path, true);
        ASSERT_TRUE(run.Start());
        run.Change();
        const std::string refusal = Refusal(name);
        for (int press = 0; press < 2; ++press) {
            run.PressSave();
            EXPECT_EQ(run.NewBoxes(), std::vector<std::string>{refusal}) << name << press;
            EXPECT_EQ(run.system.MessageBoxes().back().style, kMbOk | kMbIconExclamation);
        }
        EXPECT_EQ(run.files.Get(kPaths.data), EditorBytes()) << name;
        EXPECT_EQ(run.files.Get(kPaths.backup), EmptyStoreBytes()) << name;
    }
}

TEST(DataFileRuns, ADataFileChangedByAnotherProgramIsReplacedOnlyWhenTheUserSaysSo) {
    ProgramOnFiles run;
    run.files.Put(kPaths.data, EditorBytes());
    ASSERT_TRUE(run.Start());
    run.Change();
    run.files.Put(kPaths.data, EditorWithSeparatorsBytes());
    run.system.AnswerNextMessageBox(kIdNo);
    run.PressSave();
    EXPECT_EQ(run.NewBoxes(), std::vector<std::string>{Text(kIdsDataFileChanged)});
    EXPECT_EQ(run.system.MessageBoxes().back().style, kMbYesNo | kMbIconQuestion);
    EXPECT_EQ(run.system.MessageBoxes().back().owner, run.Main());
    EXPECT_EQ(run.files.Get(kPaths.data), EditorWithSeparatorsBytes());
    EXPECT_TRUE(run.app.Store().IsModified());

    run.system.AnswerNextMessageBox(kIdYes);
    run.PressSave();
    EXPECT_EQ(run.NewBoxes(), std::vector<std::string>{Text(kIdsDataFileChanged)});
    EXPECT_FALSE(run.app.Store().IsModified());
    EXPECT_EQ(run.files.Get(kPaths.data), WriteStore(run.app.Store()));
    // The backup gets what was on the disk when the save came, the other program's bytes, and not
    // what this run read at its start.
    EXPECT_EQ(run.files.Get(kPaths.backup), EditorWithSeparatorsBytes());

    // No answer is queued here. The save above made the program's own output the version it
    // compares with, so this one has nothing to ask.
    run.Change();
    run.PressSave();
    EXPECT_TRUE(run.NewBoxes().empty()) << "the file the program wrote itself";
}

}  // namespace
}  // namespace qm::test
