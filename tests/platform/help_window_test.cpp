// The help viewer on the simulation: what it shows for good and bad help files, and how the
// user moves between topics.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "help/help_window.h"
#include "platform/control_messages.h"
#include "res/string_table.h"
#include "sim/sim_controls.h"
#include "sim/sim_platform.h"

namespace qm::test {
namespace {

// These are the double-byte corner brackets of code page 932, written as bytes so that the source
// file's encoding cannot change them. The viewer's text sets a link's caption between the two, as
// the index test expects.
const std::string kOpen = "\x81\x75";   // 「
const std::string kClose = "\x81\x76";  // 」

// Members are built in the order they are declared: path needs dir, platform needs system, and
// owner needs both. Moving one up would use another before it exists. The process id in dir keeps
// test programs that run at the same time out of each other's files.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps "\r\n" and odd bytes exactly as given. The stream is a temporary that
    // closes at the end of its statement, so the file is complete before the path is returned.
    std::string Write(const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The assertion sits in a helper, so a failure leaves only this function and the test goes on
    // to its own checks.
    void OpenIndex() { ASSERT_TRUE(platform.WinHelp(owner, path, kHelpIndex, 0)); }
    // Looked up anew on each call, because the viewer window can be closed and opened again within
    // one test.
    Hwnd Control(int id) { return system.FindChild(platform.Help().Window(), id); }
    std::string Title() { return system.GetCaption(Control(QM_HELP_TITLE)); }
    std::string Text() { return system.GetCaption(Control(QM_HELP_TEXT)); }
    std::vector<std::string> Links() {
        return platform.Controls().ListBox(Control(QM_HELP_LINKS))->Rows();
    }
    // No window is named, so a mouse event has only its point to go by. Running until idle lets
    // the viewer finish its work before the test looks at the result.
    void User(sim::Input::Kind kind, Point at, std::uintptr_t key = 0) {
        system.Deliver({kind, sim::Input::Button::kLeft, at, kNoWindow, key});
        system.RunUntilIdle();
    }
    // A double click on a link.
    void Follow(int row) {
        User(sim::Input::Kind::kDoubleClick,
             sim::ListRowPoint(system, Control(QM_HELP_LINKS), row));
    }
    void Click(int id) {
        const Point at = sim::ControlCentre(system, platform.Help().Window(), id);
        User(sim::Input::Kind::kPress, at);
        User(sim::Input::Kind::kRelease, at);
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quikmn-help-" + std::to_string(::getpid()));
    std::string path = (dir / "QUIKMN.HLP").string();
    sim::SimSystem system;
    sim::SimPlatform platform{system, system.CreateTask()};
    Hwnd owner = system.CreateWindow(platform.Task(), {"main", kNoWindow, 0, {}, nullptr});
};

// "@name Title" starts a topic, and {name|caption} is a link to one. Topic A's second link names
// "gone", for which there is deliberately no topic. List rows follow the order of the links in the
// text, counted from 0.
const char kThreeTopics[] =
    "@index Contents\n"
    "Read {a|Topic A} or {b|Topic B}.\n"
    "@a Topic A\n"
    "Back to {index|the contents}, on to {gone|a topic that is not there}.\n"
    "@b Topic B\n"
    "Text of B.\n";

// The history is walked as Contents, Topic B, back, Topic A, the dead link, back, index, back. The
// dead link and the index button both count as steps, so going back from either returns to Topic
// A.
TEST_F(HelpWindowTest, ShowsTheIndexAndFollowsLinksBackAndToTheIndex) {
    Write(kThreeTopics);
    OpenIndex();
    EXPECT_TRUE(system.IsWindow(platform.Help().Window()));
    EXPECT_EQ(system.GetCaption(platform.Help().Window()),
              "\x83\x4e\x83\x8a\x83\x81\x83\x8b "
              "\x83\x77\x83\x8b\x83\x76");
    EXPECT_EQ(Title(), "Contents");
    EXPECT_EQ(Text(),
              "Read " + kOpen + "Topic A" + kClose + " or " + kOpen + "Topic B" + kClose + ".");
    EXPECT_EQ(Links(), (std::vector<std::string>{"Topic A", "Topic B"}));

    Follow(1);
    EXPECT_EQ(Title(), "Topic B");
    EXPECT_EQ(Text(), "Text of B.");
    EXPECT_TRUE(Links().empty());
    Click(QM_HELP_BACK);
    EXPECT_EQ(Title(), "Contents");

    Follow(0);
    EXPECT_EQ(Title(), "Topic A");
    Follow(1);
    EXPECT_EQ(Title(), LoadStringCp932(kIdsHelpNoTopic)) << "a link that leads nowhere says so";
    EXPECT_EQ(Text(), "gone");
    Click(QM_HELP_BACK);
    EXPECT_EQ(Title(), "Topic A");
    Click(QM_HELP_INDEX);
    EXPECT_EQ(Title(), "Contents");
    Click(QM_HELP_BACK);
    EXPECT_EQ(Title(), "Topic A");
}

TEST_F(HelpWindowTest, EnterFollowsTheSelectedLinkAndDoesNothingWithoutOne) {
    Write(kThreeTopics);
    OpenIndex();
    const Hwnd links = Control(QM_HELP_LINKS);
    // The key is sent to the list itself, since User names no window and a key has no point that
    // could lead it there.
    auto enter = [&] {
        system.Deliver(
            {sim::Input::Kind::kKeyDown, sim::Input::Button::kLeft, {}, links, kVkReturn});
        system.RunUntilIdle();
    };
    // Nothing is selected in a list just opened, so Enter has no link to follow.
    enter();
    EXPECT_EQ(Title(), "Contents");
    const Point row = sim::ListRowPoint(system, links, 0);
    User(sim::Input::Kind::kPress, row);
    User(sim::Input::Kind::kRelease, row);
    EXPECT_EQ(Title(), "Contents") << "a single click only selects";
    enter();
    EXPECT_EQ(Title(), "Topic A");
}

TEST_F(HelpWindowTest, QuitClosesAndTheNextIndexReadsTheFileAgain) {
    Write(kThreeTopics);
    OpenIndex();
    const Hwnd first = platform.Help().Window();
    // Leaves the index first; otherwise the second request could do nothing at all and the title
    // would still match.
    Follow(0);
    OpenIndex();
    EXPECT_EQ(platform.Help().Window(), first) << "one viewer, back on the index";
    EXPECT_EQ(Title(), "Contents");

    ASSERT_TRUE(platform.WinHelp(owner, path, kHelpQuit, 0));
    EXPECT_FALSE(system.IsWindow(first));
    EXPECT_EQ(platform.Help().Window(), kNoWindow);
    EXPECT_TRUE(platform.WinHelp(owner, path, kHelpQuit, 0)) << "nothing open: nothing to do";

    // The file changes while no viewer is open. The new title can come only from reading it again,
    // not from topics kept from the first opening.
    Write("@index New contents\n");
    OpenIndex();
    EXPECT_EQ(Title(), "New contents");
    system.SendMessage(platform.Help().Window(), kWmClose, 0, 0);
    EXPECT_EQ(platform.Help().Window(), kNoWindow) << "its own close command closes it";
}

TEST_F(HelpWindowTest, AFileThatCannotBeShownIsSaidInTheWindow) {
    struct Case {
        const char* name;
        std::function<void()> make;
        StringId said;
    };
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(path); }, kIdsHelpMissing},
        {"a directory", [&] { std::filesystem::create_directory(path); }, kIdsHelpUnreadable},
        {"empty", [&] { Write(""); }, kIdsHelpEmpty},
        {"no topic in it", [&] { Write("just words\r\n"); }, kIdsHelpEmpty},
    };
    // The viewer is not closed between cases, so each request to the open window has to read the
    // path again for the title to change. Opening succeeds even for a bad file: the message takes
    // the title's place and the path that of the text.
    for (const Case& c : cases) {
        // Clears whatever stands at the path, a directory included, so that each case builds its
        // state from nothing.
        std::filesystem::remove_all(path);
        c.make();
        OpenIndex();
        EXPECT_EQ(Title(), LoadStringCp932(c.said)) << c.name;
        EXPECT_EQ(Text(), path) << c.name;
        EXPECT_TRUE(Links().empty()) << c.name;
        EXPECT_EQ(platform.Help().CurrentTopic(), nullptr) << c.name;
        Click(QM_HELP_INDEX);
        EXPECT_EQ(Title(), LoadStringCp932(c.said)) << c.name << ": the buttons do nothing";
        std::filesystem::remove_all(path);
    }
}

TEST_F(HelpWindowTest, AHugeFileShowsItsBeginningAndSaysItIsCut) {
    // 10 MB: one topic of double-byte text, then a topic that lies beyond what is read.
    std::string bytes = "@index " + kOpen + "\n";
    // A line is 202 bytes, and the heading before the lines is 10. The loop stops after 49,505
    // lines, at 10,000,020 bytes, so the "@late" heading lies past the ten million mark.
    const std::string line = std::string(200, '\x88') + "\r\n";  // a hundred double-byte characters
    while (bytes.size() < 10'000'000) bytes += line;
    bytes += "@late Late\n";
    Write(bytes);
    OpenIndex();
    EXPECT_EQ(Title(), kOpen);
    const std::string text = Text();
    const std::string notice(LoadStringCp932(kIdsHelpTooLarge));
    const std::string cut(LoadStringCp932(kIdsHelpCut));
    EXPECT_EQ(text.substr(0, notice.size()), notice);
    ASSERT_GE(text.size(), cut.size());
    EXPECT_EQ(text.substr(text.size() - cut.size()), cut);
    // The 8 leaves room for the separators around the topic text: 4 bytes after the notice and 2
    // before the closing words, as the next step cuts them off.
    EXPECT_LE(text.size(), kHelpTopicLimit + notice.size() + cut.size() + 8);
    const std::string shown =
        text.substr(notice.size() + 4, text.size() - notice.size() - 4 - cut.size() - 2);
    // The body starts after the heading's line feed. What is shown must match the file byte for
    // byte from there, line ends included.
    EXPECT_EQ(bytes.substr(bytes.find('\n') + 1, shown.size()), shown);
    // Characters and line ends are both two bytes long here, so any cut between them falls at an
    // even length; an odd length would mean half a character.
    EXPECT_EQ(shown.size() % 2, 0u) << "cut between characters, never inside one";
}

TEST_F(HelpWindowTest, AFileCutInsideACharacterShowsWhatItHolds) {
    // The last byte is the first half of a double-byte character whose second half is missing. It
    // is dropped, while the whole character before it stays, and so does the line although it has
    // no line end.
    Write("@index Contents\nText \x83\x7C\x83");
    OpenIndex();
    EXPECT_EQ(Title(), "Contents");
    EXPECT_EQ(Text(), "Text \x83\x7C");
}

}  // namespace
}  // namespace qm::test
