#include "ui/cp932_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp932_chars.h"

namespace qm {
namespace {

// "メモ帳": three double-byte characters.
const std::string kMemo = "\x83\x81\x83\x82\x92\xA0";
// "メ" then "A": the trail byte 0x81 is also a lead byte value.
const std::string kMeA = std::string("\x83\x81") + "A";
// "ソ" (trail byte 0x5C, the backslash) between two letters.
const std::string kSo = std::string("a\x83\x5C") + "b";

struct StepCase {
    std::string text;
    std::int16_t from;
    std::int16_t next;
    std::int16_t prev;
};

TEST(Cp932Steps, StepOneCharacterAndStayInsideTheText) {
    const StepCase cases[] = {
        {"Open", 4, 4, 3},   {"Open", 0, 1, 0},     {"Open", 2, 3, 1},
        {"Open", -5, 1, 0},  // before the start counts as the start
        {"Open", 10, 4, 3},  // past the end counts as the end
        {"", 0, 0, 0},       {"", 3, 0, 0},         {kMemo, 6, 6, 4},
        {kMemo, 0, 2, 0},    {kMemo, 2, 4, 0},      {kMemo, 4, 6, 2},
        {kMeA, 3, 3, 2},  // a backward look at byte 1 alone would take it for a lead byte
        {kMeA, 2, 3, 0},     {kMeA, 0, 2, 0},       {kSo, 1, 3, 0},
        {kSo, 3, 4, 1},      {"\xB1\xB2", 0, 1, 0},  // half-width katakana are single bytes
        {"ab\x82", 2, 3, 1},                         // a lead byte alone at the end is one step
        {"ab\x82", 3, 3, 2},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(NextCharPos(c.from, c.text), c.next) << "'" << c.text << "' from " << c.from;
        EXPECT_EQ(PrevCharPos(c.from, c.text), c.prev) << "'" << c.text << "' from " << c.from;
    }
}

TEST(Cp932Steps, LeadingPartNeverEndsInHalfACharacter) {
    const std::string ascii62(62, 'x');
    const std::string ascii63(63, 'x');
    struct Case {
        std::string text;
        std::size_t expected;
    } cases[] = {
        {ascii63, 63},
        {ascii63 + "y", 63},
        {ascii62 + "\x83\x81", 62},  // 64 bytes: the last character would be split
        {std::string(61, 'x') + "\x83\x81", 63},
        {ascii62 + "\x83\x5C" + "z", 62},
        {kMemo + kMemo + kMemo + kMemo + kMemo + kMemo + kMemo + kMemo + kMemo + kMemo + kMemo, 62},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932Leading(c.text, 63), c.text.substr(0, c.expected)) << c.text.size();
    }
}

}  // namespace
}  // namespace qm
