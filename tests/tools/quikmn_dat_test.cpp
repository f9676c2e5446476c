/*
 * Runs the quikmn-dat command line tool as a child process and judges it by its exit code, its
 * printed text and the files it leaves. Each test has a folder of its own, writes input there with
 * Put, passes the paths to Tool and reads results back with Get. The tests agree on three exit
 * codes: 0 for done, warnings included, 1 for input or output the tool refuses, 2 for a wrong
 * command line. The JSON and binary forms are held against each other in both directions.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Holds -1 when the tool did not end by itself, for example when a signal killed it, so a
    // crash matches none of the codes the tests expect.
    int exitCode;
    std::string out;  // stdout and stderr together
};

ToolRun Tool(const std::string& args) {
    const std::string command = std::string(QUIKMN_DAT_PATH) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    char buffer[4096];
    // The pipe is read to its end before pclose, which closes it: a tool still printing at that
    // moment would be cut off.
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class QuikmnDatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process in the name: two test runs at once must not share a folder.
        dir_ = fs::temp_directory_path() /
               ("quikmn-dat-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Put(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary, destroyed at the end of this statement: the file is flushed
        // and closed before the tool is started on it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }
    std::string Put(const std::string& name, const std::string& text) {
        return Put(name, Text(text));
    }
    // A file that cannot be opened reads as no bytes, so a comparison with non-empty bytes also
    // tells that the file exists.
    Bytes Get(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string Path(const std::string& name) { return (dir_ / name).string(); }

    fs::path dir_;
};

// The dump form to the letter: no spaces, version first, and in each application the right list
// before the middle one. The dump test compares it whole, so a change in key order or spacing
// fails it.
const std::string kEditorJson =
    R"({"version":100,"apps":[{"name":"Editor","right":[{"id":101,"title":"開く"}],)"
    R"("middle":[{"id":102,"title":"保存"}]}]})";

TEST_F(QuikmnDatTest, DumpsAndBuildsTheExampleFile) {
    const ToolRun dump = Tool("dump " + Put("QUIKMN.DAT", EditorBytes()));
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out, kEditorJson + "\n");

    const ToolRun build = Tool("build " + Put("in.json", kEditorJson) + " " + Path("out.dat"));
    EXPECT_EQ(build.exitCode, 0) << build.out;
    EXPECT_EQ(Get("out.dat"), EditorBytes());
}

TEST_F(QuikmnDatTest, DumpsBuildsAndChecksAKeyItem) {
    const std::string json =
        R"({"version":100,"apps":[{"name":"Editor","right":[{"id":101,"title":"開く"}],)"
        R"("middle":[{"keys":"Ctrl+Shift+T","title":"Tab"}]}]})";
    const ToolRun dump = Tool("dump " + Put("QUIKMN.DAT", EditorWithKeyBytes()));
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out, json + "\n");

    // The same store in a freer spelling: no version, title before keys, modifiers in lower case
    // and the other order. The bytes must come out the same, so none of this may reach the file.
    const std::string spelt = R"({"apps":[{"name":"Editor","right":[{"id":101,"title":"開く"}],)"
                              R"("middle":[{"title":"Tab","keys":"shift+ctrl+t"}]}]})";
    const ToolRun build = Tool("build " + Put("in.json", spelt) + " " + Path("out.dat"));
    EXPECT_EQ(build.exitCode, 0) << build.out;
    EXPECT_EQ(Get("out.dat"), EditorWithKeyBytes());

    const ToolRun check = Tool("check " + Path("out.dat"));
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_NE(check.out.find("warning: 1 key item (CKeyData): only this version of the program "
                             "reads the file"),
              std::string::npos)
        << check.out;
    EXPECT_EQ(Tool("check " + Put("plain.dat", EditorBytes())).out, "")
        << "a file without key items says nothing";
}

TEST_F(QuikmnDatTest, BuildSortsNamesAndKeepsTextsThatAreNotCp932) {
    // The names go in as b, 82 81 FF, a and come out as a (61), b (62), 82 81 FF, in the order of
    // their first bytes. Lists left out of the input come out empty, and texts given in hex come
    // back in hex rather than with a replaced character.
    const std::string json =
        R"({"apps":[{"name":"b","middle":[{"separator":true}]},{"name_hex":"8281ff"},)"
        R"({"name":"a","right":[{"id":7,"title_hex":"ff41"}]}]})";
    ASSERT_EQ(Tool("build " + Put("in.json", json) + " " + Path("out.dat")).exitCode, 0);
    const ToolRun dump = Tool("dump " + Path("out.dat"));
    EXPECT_EQ(dump.out,
              R"({"version":100,"apps":[{"name":"a","right":[{"id":7,"title_hex":"ff41"}],)"
              R"("middle":[]},{"name":"b","right":[],"middle":[{"separator":true}]},)"
              R"({"name_hex":"8281ff","right":[],"middle":[]}]})"
              "\n");
}

TEST_F(QuikmnDatTest, BuildRefusesBadEntriesAndWritesNothing) {
    // Each message is looked for as a part of the output and names the place by indexes from 0,
    // with the application's name in brackets where that name is usable. An application whose name
    // is itself refused is given by index alone, as in "apps[0]: name is empty".
    struct Case {
        const char* what;
        std::string json;
        std::string message;
    } cases[] = {
        {"duplicate", R"({"apps":[{"name":"x"},{"name":"x"}]})",
         "apps[1] (x): the name is registered twice"},
        {"not CP932", R"({"apps":[{"name":"x","middle":[{"id":1,"title":"\ud83d\ude00"}]}]})",
         "apps[0] (x) middle[0]: title does not fit code page 932"},
        {"64 bytes", R"({"apps":[{"name":")" + std::string(64, 'n') + R"("}]})",
         "apps[0]: name is 64 bytes or longer"},
        {"bad id", R"({"apps":[{"name":"x","right":[{"id":70000,"title":"t"}]}]})",
         "apps[0] (x) right[0]: id must be a number from 0 to 65535"},
        {"not JSON", "{", "parse error"},
        {"unknown key of an app", R"({"apps":[{"name":"x","midle":[{"id":1,"title":"t"}]}]})",
         "apps[0] (x): unknown key \"midle\""},
        {"unknown key of an item", R"({"apps":[{"name":"x","right":[{"id":1,"tilte":"t"}]}]})",
         "apps[0] (x) right[0]: unknown key \"tilte\""},
        {"unknown key of the document", R"({"apps":[],"versoin":100})",
         "document: unknown key \"versoin\""},
        {"empty name", R"({"apps":[{"name":""}]})", "apps[0]: name is empty"},
        {"empty name in hex", R"({"apps":[{"name_hex":""}]})", "apps[0]: name is empty"},
        {"NUL in a name", R"({"apps":[{"name":"a\u0000b"}]})", "apps[0]: name holds a NUL byte"},
        {"NUL in a title", R"({"apps":[{"name":"x","middle":[{"id":1,"title_hex":"6100"}]}]})",
         "apps[0] (x) middle[0]: title holds a NUL byte"},
        {"both forms", R"({"apps":[{"name":"x","name_hex":"78"}]})",
         "apps[0]: give name or name_hex, not both"},
        {"a plain letter as keys", R"({"apps":[{"name":"x","right":[{"keys":"T","title":"t"}]}]})",
         "apps[0] (x) right[0]: keys must name a key with Ctrl, Alt or Win, or F1-F24"},
        {"keys that name nothing",
         R"({"apps":[{"name":"x","right":[{"keys":"Ctrl+Tee","title":"t"}]}]})",
         "apps[0] (x) right[0]: keys must name"},
        {"keys not a string", R"({"apps":[{"name":"x","right":[{"keys":84,"title":"t"}]}]})",
         "apps[0] (x) right[0]: keys must name"},
        {"keys and an id",
         R"({"apps":[{"name":"x","right":[{"keys":"Ctrl+S","id":1,"title":"t"}]}]})",
         "apps[0] (x) right[0]: an item has an id or keys, not both"},
        {"keys without a title", R"({"apps":[{"name":"x","right":[{"keys":"Ctrl+S"}]}]})",
         "apps[0] (x) right[0]: has no title"},
    };
    for (const Case& c : cases) {
        Put("out.dat", Text("previous"));
        const ToolRun run = Tool("build " + Put("in.json", c.json) + " " + Path("out.dat"));
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
        EXPECT_EQ(Get("out.dat"), Text("previous")) << c.what;
        EXPECT_FALSE(fs::exists(Path("out.dat.tmp"))) << c.what;
    }
}

TEST_F(QuikmnDatTest, BuildNeverTouchesWhatIsNotItsOutput) {
    // OUT the input itself, under its own name or another.
    const std::string json = Put("in.json", kEditorJson);
    // The link has another path but leads to the same file, so comparing the two path texts would
    // not find it out.
    fs::create_symlink(json, Path("link.json"));
    for (const std::string& out : {json, Path("link.json")}) {
        const ToolRun run = Tool("build " + json + " " + out);
        EXPECT_EQ(run.exitCode, 1) << out;
        EXPECT_NE(run.out.find("is the input"), std::string::npos) << run.out;
        EXPECT_EQ(Get("in.json"), Text(kEditorJson));
    }

    // A read-only OUT stays as it is.
    Put("readonly.dat", Text("keep me"));
    // Write permission on the folder is enough to rename another file over this one, so the file's
    // own mode protects it only if the tool looks at it.
    fs::permissions(Path("readonly.dat"), fs::perms::owner_read | fs::perms::group_read);
    const ToolRun readOnly = Tool("build " + json + " " + Path("readonly.dat"));
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_NE(readOnly.out.find("read-only"), std::string::npos) << readOnly.out;
    EXPECT_EQ(Get("readonly.dat"), Text("keep me"));

    // Files and directories beside OUT with the names a temporary file might have.
    Put("out.dat.tmp", Text("the user's"));
    fs::create_directory(Path("out2.dat.tmp"));
    ASSERT_EQ(Tool("build " + json + " " + Path("out.dat")).exitCode, 0);
    ASSERT_EQ(Tool("build " + json + " " + Path("out2.dat")).exitCode, 0);
    EXPECT_EQ(Get("out.dat.tmp"), Text("the user's"));
    EXPECT_TRUE(fs::is_directory(Path("out2.dat.tmp")));
    EXPECT_EQ(Get("out.dat"), EditorBytes());
    // The seven are in.json, link.json, readonly.dat, out.dat.tmp, out2.dat.tmp, out.dat and
    // out2.dat; a step added above that leaves another file has to raise the number.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 7)
        << "no temporary file left";

    // A replaced OUT keeps its permissions.
    fs::permissions(Path("out.dat"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The mode set is 0640. A newly made file would commonly get 0644, so the bits for others show
    // whether the old mode was carried over.
    ASSERT_EQ(Tool("build " + json + " " + Path("out.dat")).exitCode, 0);
    EXPECT_EQ(fs::status(Path("out.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A data file of one registration 'Editor' whose right list holds one command of this title.
Bytes EditorWithTitle(const std::string& title) {
    // The title goes into the store directly, without the checks of the build command, so that a
    // title it refuses, such as one with a NUL byte, can still be put in a file.
    auto store = std::make_unique<CRegList>();
    auto reg = std::make_unique<CRegData>("Editor");
    reg->GetItemList(kRightButton).AppendItem(std::make_unique<CMenuData>(101, title));
    store->InsertApp(std::move(reg));
    return WriteStore(*store);
}

TEST_F(QuikmnDatTest, DumpThenBuildGivesBackTheSameBytes) {
    // A title is dumped as text where the way to UTF-8 and back gives the same bytes. ED 40 would
    // come back as FA 5C, so it is dumped in hex, and so are the titles of 64 and 300 bytes.
    struct Case {
        const char* what;
        std::string title;
        const char* dumped;  // how the title appears in the dump
    } cases[] = {
        {"plain CP932", "\x8A\x4A\x82\xAD", R"("title":"開く")"},
        {"NEC-selected IBM extension, which UTF-8 brings back as FA 5C", "\xED\x40",
         R"("title_hex":"ed40")"},
        {"NEC special character, a second code of a character", "\x87\x90",
         R"("title_hex":"8790")"},
        {"63 bytes", std::string(63, 'x'), nullptr},
        {"64 bytes, more than the program registers", std::string(64, 'x'), R"("title_hex":"7878)"},
        {"300 bytes", std::string(300, 'y'), R"("title_hex":"7979)"},
    };
    for (const Case& c : cases) {
        const Bytes original = EditorWithTitle(c.title);
        const ToolRun dump = Tool("dump " + Put("QUIKMN.DAT", original));
        ASSERT_EQ(dump.exitCode, 0) << c.what;
        if (c.dumped != nullptr) {
            EXPECT_NE(dump.out.find(c.dumped), std::string::npos) << c.what << ": " << dump.out;
        }
        // The output goes back in as it was printed, stdout and stderr together: a message from
        // dump would make it unreadable as JSON here.
        const ToolRun build = Tool("build " + Put("dump.json", dump.out) + " " + Path("out.dat"));
        EXPECT_EQ(build.exitCode, 0) << c.what << ": " << build.out;
        EXPECT_EQ(Get("out.dat"), original) << c.what;
        EXPECT_EQ(Tool("check " + Path("QUIKMN.DAT")).out, "") << c.what;
    }
}

TEST_F(QuikmnDatTest, CheckSaysWhatTheProgramCouldNotSaveOrBuildCouldNotGiveBack) {
    // 40,000 separators: readable, but beyond what a data file can hold.
    Bytes many = Prefix(EditorBytes(), 0x37);
    many.insert(many.end(), {0x40, 0x9C, 0xFF, 0xFF, 0x64, 0x00, 0x0C, 0x00});
    many = Concat({many, Text("CSeparateBar")});
    // Starts at 1 because the first separator is the one written with the class name above; the
    // loop adds the other 39,999. The count in the bytes, the loop's end and the 40008 expected
    // below have to change together.
    for (int i = 1; i < 40000; ++i) many.insert(many.end(), {0x07, 0x80});
    many.insert(many.end(), {0x05, 0x80, 0x00, 0x00});
    const ToolRun tooMany = Tool("check " + Put("many.dat", many));
    EXPECT_EQ(tooMany.exitCode, 1);
    EXPECT_NE(tooMany.out.find("40008 indexes"), std::string::npos) << tooMany.out;

    // The store is written with the distinct names 1 and 2 and the finished bytes are changed
    // afterwards, which gives a file that repeats a name.
    const std::optional<Bytes> repeated =
        WithNamesRewritten(WriteStore(*StoreWithNames({"1", "2"})), "12", "EE");
    ASSERT_TRUE(repeated.has_value());
    struct Case {
        const char* what;
        Bytes bytes;
        std::string warning;
    } cases[] = {
        {"NUL in a title", EditorWithTitle(std::string("a\0b", 3)),
         "apps[0] (Editor) right[0]: title holds a NUL byte"},
        {"empty name", WriteStore(*StoreWithNames({""})), "apps[0]: name is empty"},
        {"a repeated name", *repeated, "not give back the same bytes"},
        {"bytes after the root", Concat({EditorBytes(), {0x00}}), "1 byte after the store"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool("check " + Put("warn.dat", c.bytes));
        EXPECT_EQ(run.exitCode, 0) << c.what << ": the program reads and saves it";
        EXPECT_NE(run.out.find("warning: "), std::string::npos) << c.what << ": " << run.out;
        EXPECT_NE(run.out.find(c.warning), std::string::npos) << c.what << ": " << run.out;
    }
}

TEST_F(QuikmnDatTest, CheckReportsTheCauseAndOffset) {
    EXPECT_EQ(Tool("check " + Put("good", EditorBytes())).exitCode, 0);

    Bytes schema = EditorBytes();
    // The class name starts at 0x3F, which is 63. The record starts six bytes before it, at 57,
    // and the schema stands two bytes into the record, at 59.
    schema[0x3F - 6 + 2] = 101;  // the CMenuData class record's schema
    const ToolRun bad = Tool("check " + Put("bad", schema));
    EXPECT_EQ(bad.exitCode, 1);
    // Byte 72 is the end of the class record, not the changed byte: the name starts at 63 and
    // CMenuData is 9 letters long, so the offset reported is how far the reader had got.
    EXPECT_NE(bad.out.find("bad schema at byte 72"), std::string::npos) << bad.out;

    const ToolRun cut = Tool("check " + Put("cut", Prefix(EditorBytes(), 20)));
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.out.find("end of file at byte 20"), std::string::npos) << cut.out;

    EXPECT_EQ(Tool("check " + Path("missing")).exitCode, 1);
}

TEST_F(QuikmnDatTest, UsageErrorsExitWith2) {
    // No command, a command without its file, and an unknown command. Asking for help is no error
    // and exits with 0.
    EXPECT_EQ(Tool("").exitCode, 2);
    EXPECT_EQ(Tool("dump").exitCode, 2);
    EXPECT_EQ(Tool("frobnicate x").exitCode, 2);
    const ToolRun help = Tool("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: quikmn-dat"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
