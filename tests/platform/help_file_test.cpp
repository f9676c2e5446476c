// Reading the help file's format: topics, links, and CP932 text whose second bytes look like
// the format's own marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file.h"

namespace qm::test {
namespace {

// CP932 bytes of a few katakana whose second byte is one of the format's marks.
const std::string kPo = "\x83\x7C";     // ポ: second byte '|'
const std::string kBo = "\x83\x7B";     // ボ: second byte '{'
const std::string kMa = "\x83\x7D";     // マ: second byte '}'
const std::string kXa = "\x83\x40";     // ァ: second byte '@'
// The parser sets a link's label between this mark and the next in the body, and reads a title
// quoted in them as a link.
const std::string kOpen = "\x81\x75";   // 「
const std::string kClose = "\x81\x76";  // 」

// In the body a link {target|label} loses its target and keeps its label between quotation marks;
// links holds both, in the order of the text. What stands before the first topic line belongs to
// no topic.
TEST(HelpFile, TopicsTitlesBodiesAndLinks) {
    const HelpFile file = ParseHelpFile(
        "; a header for people\r\n"
        "@index Contents\r\n"
        "\r\n"
        "See {usage|how to use it} and {files|the files}.\r\n"
        "\r\n"
        "@usage How to use it\r\n"
        "Line one\r\n"
        "Line two\r\n");
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.topics[0].id, "index");
    EXPECT_EQ(file.topics[0].title, "Contents");
    EXPECT_EQ(file.topics[0].body, "See " + kOpen + "how to use it" + kClose + " and " + kOpen +
                                       "the files" + kClose + ".");
    ASSERT_EQ(file.topics[0].links.size(), 2u);
    EXPECT_EQ(file.topics[0].links[0].target, "usage");
    EXPECT_EQ(file.topics[0].links[1].label, "the files");
    EXPECT_EQ(file.topics[1].body, "Line one\r\nLine two") << "empty lines at the ends go";
    EXPECT_NE(file.Find("usage"), nullptr);
    EXPECT_EQ(file.Find("files"), nullptr) << "a link may lead nowhere; Find says so";
}

// Bodies are joined with CR LF whatever the file used, so both texts give x, CR LF, y.
TEST(HelpFile, LfLineEndsReadAsCrLf) {
    const HelpFile crlf = ParseHelpFile("@a A\r\nx\r\ny\r\n");
    const HelpFile lf = ParseHelpFile("@a A\nx\ny\n");
    ASSERT_EQ(lf.topics.size(), 1u);
    EXPECT_EQ(lf.topics[0].body, crlf.topics[0].body);
}

TEST(HelpFile, SecondBytesThatLookLikeMarksAreText) {
    const std::string title = kBo + kMa + kXa;
    // Read byte by byte, the label would end at the second byte of マ, inside the character. The
    // parser therefore has to step over both bytes of a character at once.
    const HelpFile file = ParseHelpFile("@index " + title + "\n{t|" + kPo + kMa + "}" + kBo +
                                        "\n@t T\n" + kXa + "\n");
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.topics[0].title, title);
    ASSERT_EQ(file.topics[0].links.size(), 1u);
    EXPECT_EQ(file.topics[0].links[0].label, kPo + kMa) << "ポ's '|' and マ's '}' are no marks";
    EXPECT_EQ(file.topics[0].body, kOpen + kPo + kMa + kClose + kBo);
    EXPECT_EQ(file.topics[1].body, kXa) << "a line beginning with ァ opens no topic";
}

// A brace opens a link only if a valid id, a bar and a closing brace follow; otherwise it is
// copied as it stands and reading goes on. So in the last row {a} stays text while {b|B} is still
// a link.
TEST(HelpFile, WhatIsNoMarkStaysText) {
    struct Case {
        const char* line;
        const char* body;
    };
    // The last body is split into two literals because a hex escape takes in every hex digit that
    // follows it, and B is one.
    const Case cases[] = {
        {"{usage|no end", "{usage|no end"},
        {"{not an id|x}", "{not an id|x}"},
        {"{|x}", "{|x}"},
        {"@ not a topic", "@ not a topic"},
        {"@bad!id title", "@bad!id title"},
        {"{a}{b|B}",
         "{a}\x81\x75"
         "B\x81\x76"},
    };
    for (const Case& c : cases) {
        const HelpFile file = ParseHelpFile(std::string("@index I\n") + c.line + "\n");
        // Still one topic: a line that begins with @ but has no valid id is text of the index.
        ASSERT_EQ(file.topics.size(), 1u) << c.line;
        EXPECT_EQ(file.topics[0].body, c.body) << c.line;
    }
}

TEST(HelpFile, AFileCutInsideACharacterKeepsWhatCameBefore) {
    const std::string whole = "@index " + kMa + kPo + "\n" + kBo + kBo;
    const HelpFile inTitle = ParseHelpFile(whole.substr(0, 10));  // "@index " + マ + half ポ
    ASSERT_EQ(inTitle.topics.size(), 1u);
    EXPECT_EQ(inTitle.topics[0].title, kMa);
    // The byte cut off is the second half of the last ボ. Its lone lead byte is dropped as well,
    // and the first ボ stays.
    const HelpFile inBody = ParseHelpFile(whole.substr(0, whole.size() - 1));
    ASSERT_EQ(inBody.topics.size(), 1u);
    EXPECT_EQ(inBody.topics[0].body, kBo);
}

TEST(HelpFile, AQuotedTopicTitleIsALinkToIt) {
    struct Case {
        const char* what;
        std::string text;  // the index topic's text
        std::vector<std::string> targets;
    };
    const std::string eq = "\x81\x81";  // ＝: its second byte and "u" or "v" look like 「 or 」
    // A quoted name must equal a whole title, case included, so Tip and tips match nothing. A
    // target is listed once however often it is named, and a topic gets no link to itself. In the
    // last row the bytes 81 81 76 contain what looks like a closing mark; taken as one, it would
    // cut the name inside ＝ and topic u would not be found.
    const std::vector<Case> cases = {
        {"a title", "see " + kOpen + "Tips" + kClose, {"t"}},
        {"no title", kOpen + "Tip" + kClose + kOpen + "tips" + kClose, {}},
        {"the topic's own title", kOpen + "Index" + kClose, {}},
        {"written and quoted", "{t|more}, " + kOpen + "Tips" + kClose, {"t"}},
        {"quoted twice", kOpen + "Tips" + kClose + kOpen + "Tips" + kClose, {"t"}},
        {"not closed", kOpen + "Tips", {}},
        {"after a written link", "{x|X} " + kOpen + "Tips" + kClose, {"x", "t"}},
        {"opened inside a character", eq + "uTips" + kClose, {}},
        {"closed inside a character", kOpen + "Tips" + eq + "v" + kClose, {"u"}},
    };
    for (const Case& c : cases) {
        // Gives the quotes two titles to match: Tips for t, and the longer one ending in ＝v for u,
        // which the last row needs.
        const HelpFile file = ParseHelpFile("@index Index\n" + c.text + "\n@t Tips\ntext\n@u Tips" +
                                            eq + "v\ntext\n");
        ASSERT_EQ(file.topics.size(), 3u) << c.what;
        std::vector<std::string> targets;
        for (const HelpLink& link : file.topics[0].links) targets.push_back(link.target);
        EXPECT_EQ(targets, c.targets) << c.what;
    }
    const HelpFile file = ParseHelpFile("@index Index\n" + kOpen + "Tips" + kClose + "\n@t Tips\n");
    ASSERT_EQ(file.topics[0].links.size(), 1u);
    EXPECT_EQ(file.topics[0].links[0].label, "Tips") << "the link reads as the quoted name";
}

// Text before the first topic line is dropped, and a lone lead byte at the end of the text must
// not be read past.
TEST(HelpFile, NothingToReadGivesNoTopic) {
    for (const char* text : {"", "\r\n\r\n", "just a header\nand more\n", "\x83"}) {
        EXPECT_TRUE(ParseHelpFile(text).topics.empty()) << text;
    }
}

}  // namespace
}  // namespace qm::test
