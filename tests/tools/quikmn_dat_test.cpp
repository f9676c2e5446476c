#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/store/sample_stores.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exitCode;
    std::string out;  // stdout and stderr together
};

ToolRun Tool(const std::string& args) {
    const std::string command = std::string(QUIKMN_DAT_PATH) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class QuikmnDatTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quikmn-dat-" + std::string(::testing::UnitTest::GetInstance()
                                                 ->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Put(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }
    std::string Put(const std::string& name, const std::string& text) {
        return Put(name, Text(text));
    }
    Bytes Get(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string Path(const std::string& name) { return (dir_ / name).string(); }

    fs::path dir_;
};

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

TEST_F(QuikmnDatTest, BuildSortsNamesAndKeepsTextsThatAreNotCp932) {
    const std::string json =
        R"({"apps":[{"name":"b","middle":[{"separator":true}]},{"name_hex":"8281ff"},)"
        R"({"name":"a","right":[{"id":7,"title_hex":"ff00"}]}]})";
    ASSERT_EQ(Tool("build " + Put("in.json", json) + " " + Path("out.dat")).exitCode, 0);
    const ToolRun dump = Tool("dump " + Path("out.dat"));
    EXPECT_EQ(dump.out,
              R"({"version":100,"apps":[{"name":"a","right":[{"id":7,"title_hex":"ff00"}],)"
              R"("middle":[]},{"name":"b","right":[],"middle":[{"separator":true}]},)"
              R"({"name_hex":"8281ff","right":[],"middle":[]}]})"
              "\n");
}

TEST_F(QuikmnDatTest, BuildRefusesBadEntriesAndWritesNothing) {
    struct Case {
        const char* what;
        std::string json;
        std::string message;
    } cases[] = {
        {"duplicate", R"({"apps":[{"name":"x"},{"name":"x"}]})", "apps[1] (x): the name is registered twice"},
        {"not CP932", R"({"apps":[{"name":"x","middle":[{"id":1,"title":"\ud83d\ude00"}]}]})",
         "apps[0] (x) middle[0]: title does not fit code page 932"},
        {"64 bytes", R"({"apps":[{"name":")" + std::string(64, 'n') + R"("}]})",
         "apps[0]: name is 64 bytes or longer"},
        {"bad id", R"({"apps":[{"name":"x","right":[{"id":70000,"title":"t"}]}]})",
         "apps[0] (x) right[0]: id must be a number from 0 to 65535"},
        {"not JSON", "{", "parse error"},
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

TEST_F(QuikmnDatTest, CheckReportsTheCauseAndOffset) {
    EXPECT_EQ(Tool("check " + Put("good", EditorBytes())).exitCode, 0);

    Bytes schema = EditorBytes();
    schema[0x3F - 6 + 2] = 101;  // the CMenuData class record's schema
    const ToolRun bad = Tool("check " + Put("bad", schema));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("bad schema at byte 72"), std::string::npos) << bad.out;

    const ToolRun cut = Tool("check " + Put("cut", Prefix(EditorBytes(), 20)));
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.out.find("end of file at byte 20"), std::string::npos) << cut.out;

    EXPECT_EQ(Tool("check " + Path("missing")).exitCode, 1);
}

TEST_F(QuikmnDatTest, UsageErrorsExitWith2) {
    EXPECT_EQ(Tool("").exitCode, 2);
    EXPECT_EQ(Tool("dump").exitCode, 2);
    EXPECT_EQ(Tool("frobnicate x").exitCode, 2);
    const ToolRun help = Tool("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: quikmn-dat"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
