/*
 * Checks the functions that propose where the name part of a menu title or window caption ends.
 * The tests walk tables of inputs and expected results, with no window or store behind them.
 * Positions are byte offsets into code page 932 text, so a two-byte character counts as two. The
 * tables mix ASCII, two-byte and half-width characters, so that stepping by bytes instead of
 * characters would fail.
 */
#include "ui/reg_proposal.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

const std::string kMemo = "\x83\x81\x83\x82\x92\xA0";  // メモ帳
const std::string kOpenFile =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD";            // ファイルを開く
const std::string kDateTime = "\x93\xFA\x95\x74\x82\xC6\x8E\x9E\x8D\x8F";  // 日付と時刻
const std::string kUntitled = "(\x96\xB3\x91\xE8) - " + kMemo;             // (無題) - メモ帳
const std::string kCut = "\x90\xD8\x82\xE8\x8E\xE6\x82\xE8";               // 切り取り
const std::string kPaste = "\x93\x5C\x82\xE8\x95\x74\x82\xAF";  // 貼り付け: a trail byte 0x5C
const std::string kKanaCopy = "\xBA\xCB\xDF\xB0";               // ｺﾋﾟｰ, half-width

// The split is the last parenthesis before a tab, else the tab itself, else -1. "A(1)(&B)" has
// parentheses at 1 and 4 and gives 4; "Time/&Date\t(F5)" gives 10, the tab, because a parenthesis
// after it does not count.
TEST(RegProposal, TitleSplitsBeforeItsLastParenthesis) {
    struct Case {
        std::string title;
        std::int16_t split;
    } cases[] = {
        {kOpenFile + "(&O)...", 14},
        {kDateTime + "(&D)", 10},
        {"A(1)(&B)", 4},
        {"Open", -1},
        {"", -1},
        {"(&X)", 0},
        // The accelerator's text after the tab is never proposed.
        {"&Time/Date\tF5", 10},
        {"Time/&Date\t(F5)", 10},
        {kCut + "(&T)\tCtrl+X", 8},
        {kPaste + "(&P)\tCtrl+V", 8},
        {kKanaCopy + "(&C)\tCtrl+C", 4},
        {kDateTime + "\tF5", 10},
        {"\t", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TitleSplitPoint(c.title), c.split) << c.title;
}

// A separator needs spaces around it: "a-b" gives false and "Untitled - Notepad" true, whichever
// side the document stands on.
TEST(RegProposal, ACaptionNamesADocumentBeforeTheProgram) {
    struct Case {
        std::string caption;
        bool document;
    } cases[] = {
        {kUntitled, true},
        {"Untitled - Notepad", true},
        {"a.txt - " + kMemo, true},
        {kMemo + " - MEMO.TXT", true},
        {"\x95\xB6\x8F\x91 \x81\x5C " + kMemo, true},  // 文書 ― メモ帳
        {"\x95\xB6\x8F\x91 \x81\x7C " + kMemo, true},  // 文書 － メモ帳
        {kMemo, false},
        {"Notepad", false},
        {"\xD2\xD3\x92\xA0", false},  // ﾒﾓ帳
        {"a-b", false},
        {kPaste + "-x", false},  // 0x5C inside a character is no separator's part
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionNamesADocument(c.caption), c.document) << c.caption;
}

// The end is exclusive and a space belongs to the run: "Editor - A.TXT" gives 7, six letters and
// the space, stopping at the hyphen.
TEST(RegProposal, NameLikeRunOfACaption) {
    struct Case {
        std::string caption;
        std::int16_t end;
    } cases[] = {
        {kMemo + " - MEMO.TXT", 7},
        {"Editor - A.TXT", 7},
        {"Untitled - Notepad", 9},  // the word and its space
        {"Notepad2 x", 10},
        {"[x] Editor", 0},
        {"(x", 0},
        {"-x", 0},
        {kUntitled, 0},
        {kMemo, 6},
        {"\xB1\xB2 \xB3", 4},  // half-width katakana letters belong to the run
        {"\xB1\xA1\xB2", 1},   // half-width punctuation does not
        {"ab\tc", 2},
        {"ab\x82", 2},  // half a character is no name
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NameLikeRunEnd(c.caption), c.end) << c.caption;
}

// With a matched registration, its length is proposed if the text begins with its name, otherwise
// true and 0. Without one the name-like run decides, so the same caption gives 7 for "Notepad" and
// 8, with the space, for none. A text that is wholly a program file name is kept to its end, 11
// bytes, while "notepad.exe - x" stops at the dot, 7.
TEST(RegProposal, AppSplitFollowsTheSelectedRegistration) {
    const std::string caption = "Notepad - x.txt";
    struct Case {
        std::string appText;
        std::string selected;
        int length;
        bool matched;
        AppSplitProposal proposal;
    } cases[] = {
        {caption, "Notepad", 7, true, {false, 7}},
        {caption, "Editor", 6, true, {true, 0}},
        {caption, "", 0, false, {false, 8}},
        {"Note", "Notepad", 7, true, {true, 0}},  // shorter than the name: another name
        {"", "Notepad", 7, true, {true, 0}},
        {"", "", 0, false, {false, 0}},
        {kMemo + " - a", kMemo, 6, true, {false, 6}},
        {kMemo, "", 0, false, {false, 6}},
        {"(x) y", "", 0, false, {false, 0}},
        {"notepad.exe", "", 0, false, {false, 11}},
        {"Notepad.EXE", "", 0, false, {false, 11}},
        {"notepad.exe - x", "", 0, false, {false, 7}},
        {"notepad.exe", "notepad.exe", 11, true, {false, 11}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposeAppSplit(c.appText, c.selected, c.length, c.matched), c.proposal)
            << c.appText << " / " << c.selected;
    }
}

}  // namespace
}  // namespace qm
