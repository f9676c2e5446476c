// The settings file's value forms, the simulated profile files, and fitting a window on screen.
#include <gtest/gtest.h>

#include "settings/screen_fit.h"
#include "settings/settings_file.h"
#include "sim/sim_profile.h"

namespace qm::test {
namespace {

// Each test that uses this name seeds its own files object under it with SetText or by writing, so
// no test depends on text left by another.
constexpr std::string_view kIni = "C:\\UTIL\\QUIKMN.INI";

// The profile role over the simulation's files, for the functions that take only that role.
class Profile final : public ProfileFile {
public:
    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultText, std::size_t bufferSize,
                                        std::string_view fileName) override {
        return files.Get(section, key, defaultText, bufferSize, fileName);
    }
    bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                   std::string_view value, std::string_view fileName) override {
        return files.Write(section, key, value, fileName);
    }
    // Public so that a test can seed the text and look at the result directly, while the functions
    // under test see just the ProfileFile role.
    sim::SimProfileFiles files;
};

TEST(IntToString, DecimalWithMinusSignOnly) {
    for (auto [value, text] : std::initializer_list<std::pair<std::int16_t, std::string_view>>{
             {0, "0"}, {-1, "-1"}, {42, "42"}, {32767, "32767"}, {-32768, "-32768"}}) {
        // Starting from a non-empty string shows that the old content is replaced; appending would
        // give "old text0" for the first case.
        std::string s = "old text";
        // The text comes back both as the return value and in the string passed in, so both are
        // checked. -32768 is the delicate input: its positive counterpart, 32768, does not fit in
        // 16 bits.
        EXPECT_EQ(IntToString(s, value), text);
        EXPECT_EQ(s, text);
    }
}

// A leading blank and one sign are accepted, then digits up to the first other character, so
// "0x10" stops at the x and gives 0, as does text without digits. Values out of range stick at the
// nearer limit instead of wrapping: 65537 gives 32767, where keeping the low 16 bits would give 1.
// The twenty nines exceed even 64 bits, so the limit has to hold while the digits are being
// gathered.
TEST(ParseProfileInt, LeadingIntegerWithSignWithin16Bits) {
    for (auto [text, value] : std::initializer_list<std::pair<std::string_view, std::int16_t>>{
             {"12", 12},
             {"-1", -1},
             {"-4", -4},
             {"-32768", -32768},
             {"+5", 5},
             {" 7", 7},
             {"12abc", 12},
             {"abc", 0},
             {"-", 0},
             {"0x10", 0},
             {"1.5", 1},
             {"99999999999999999999", 32767},
             {"-99999999999", -32768},
             {"65537", 32767}}) {
        EXPECT_EQ(ParseProfileInt(text), value) << text;
    }
}

TEST(GetProfileInt, NegativeValuesSurviveAndAbsentOrEmptyGiveTheDefault) {
    Profile p;
    p.files.SetText(kIni, "[Window]\r\nMainWndX=-4\r\nMainWndY=\r\nJunk=abc\r\n");
    EXPECT_EQ(GetProfileInt(p, "Window", "MainWndX", -1, kIni), -4);
    // The key is there but its value is empty, which counts as absent: the default -1, not 0.
    EXPECT_EQ(GetProfileInt(p, "Window", "MainWndY", -1, kIni), -1);
    // Text that is present but holds no number is parsed all the same and gives 0, so the default
    // does not stand in for junk.
    EXPECT_EQ(GetProfileInt(p, "Window", "Junk", -1, kIni), 0);
    EXPECT_EQ(GetProfileInt(p, "Window", "Missing", 9, kIni), 9);
    EXPECT_EQ(GetProfileInt(p, "Window", "MainWndX", 9, "C:\\OTHER.INI"), 9);
}

// The value is cut to three bytes before the comparison, which is why "YESSIR" passes, and letter
// case matters. " YES " passes because the profile read drops the blanks around a value first;
// otherwise the three bytes would be " YE".
TEST(ReadMainWndIconic, OnlyTheFirstThreeBytesAndExactlyYes) {
    for (auto [value, iconic] :
         std::initializer_list<std::pair<std::string_view, bool>>{{"YES", true},
                                                                  {"YESSIR", true},
                                                                  {"yes", false},
                                                                  {"YE", false},
                                                                  {"NO", false},
                                                                  {"", false},
                                                                  {" YES ", true}}) {
        Profile p;
        p.files.SetText(kIni, "[Window]\r\nMainWndIconic=" + std::string(value) + "\r\n");
        EXPECT_EQ(ReadMainWndIconic(p, kIni), iconic) << "'" << value << "'";
    }
    // With no file at all the answer is the same as for an empty value: not minimised.
    Profile none;
    EXPECT_FALSE(ReadMainWndIconic(none, kIni));
}

TEST(WriteMainWndPlacement, MinimisedWritesTheStateAloneElsePositionThenState) {
    Profile p;
    // Just the left and top edges of the rectangle reach the file; 300 and 200 appear nowhere in
    // the expected text.
    WriteMainWndPlacement(p, kIni, false, {-4, 20, 300, 200});
    EXPECT_EQ(p.files.Text(kIni), "[Window]\r\nMainWndX=-4\r\nMainWndY=20\r\nMainWndIconic=NO\r\n");
    // The empty rectangle would show up as zeros if the position were written here. The expected
    // text keeps -4 and 20, so the last normal position outlives a minimised exit.
    WriteMainWndPlacement(p, kIni, true, {});
    EXPECT_EQ(p.files.Text(kIni),
              "[Window]\r\nMainWndX=-4\r\nMainWndY=20\r\nMainWndIconic=YES\r\n");
    EXPECT_EQ(ReadMainWndPosition(p, kIni).x, -4);
    EXPECT_EQ(ReadMainWndPosition(p, kIni).y, 20);
}

TEST(SimProfileFiles, ReadsAndWritesAsTheProfileFunctionsDo) {
    sim::SimProfileFiles files;
    files.SetText(kIni, "; comment\r\n[window]\r\n  mainwndx = 5 \r\n\r\n[Other]\r\nA=1\r\n");
    EXPECT_EQ(files.Get("Window", "MainWndX", "d", 32, kIni), "5") << "names ignore case";
    EXPECT_EQ(files.Get("Window", "A", "d", 32, kIni), "d") << "keys belong to their section";
    // The buffer size counts the terminating zero, so 4 leaves room for three bytes. "1" fits,
    // while "default" on the next line is cut to "def", which shows that defaults are cut too.
    EXPECT_EQ(files.Get("Other", "A", "default", 4, kIni), "1");
    EXPECT_EQ(files.Get("Other", "B", "default", 4, kIni), "def") << "cut to the buffer";
    // Replacing a value rewrites its whole line in the caller's spelling, so "  mainwndx = 5 "
    // becomes "MainWndX=7", but the header stays "[window]". A new key goes after the section's
    // last key, ahead of the blank line, and a new section goes to the end of the file.
    EXPECT_TRUE(files.Write("Window", "MainWndX", "7", kIni));
    EXPECT_TRUE(files.Write("Window", "MainWndY", "8", kIni));
    EXPECT_TRUE(files.Write("New", "K", "v", kIni));
    EXPECT_EQ(files.Text(kIni),
              "; comment\r\n[window]\r\nMainWndX=7\r\nMainWndY=8\r\n\r\n"
              "[Other]\r\nA=1\r\n[New]\r\nK=v\r\n");

    files.SetReadOnly(kIni);
    EXPECT_FALSE(files.Write("Window", "MainWndX", "1", kIni));
    EXPECT_EQ(files.Get("Window", "MainWndX", "d", 32, kIni), "7");

    // A directory under the file's name makes the write fail, and there is then no text at all, as
    // opposed to empty text.
    files.MakeDirectory("C:\\DIR.INI");
    EXPECT_FALSE(files.Write("Window", "MainWndX", "1", "C:\\DIR.INI"));
    EXPECT_EQ(files.Text("C:\\DIR.INI"), std::nullopt);
}

// CP932 names whose trail bytes are 0x5B, 0x5C and 0x5D ([, \\, ]) are values like any other.
TEST(SimProfileFiles, Cp932ValuesComeBackByteForByte) {
    sim::SimProfileFiles files;
    const std::string names = "\x83\x51\x81\x5B\x83\x80.exe;\x95\x5C\x8E\xA6.exe;\x81\x5D";
    EXPECT_TRUE(files.Write("Option", "ExcludePrograms", names, kIni));
    EXPECT_TRUE(files.Write("Option", "MButEmulation", "1", kIni));
    EXPECT_EQ(files.Get("Option", "ExcludePrograms", "", 256, kIni), names);
    EXPECT_EQ(files.Text(kIni), "[Option]\r\nExcludePrograms=" + names + "\r\nMButEmulation=1\r\n");
}

struct FitCase {
    const char* what;
    Rect window;
    // The size is left out because the loop compares it with that of the original window: fitting
    // may move a window but not resize it.
    Point expected;  // top-left after fitting
};

TEST(FitOnScreen, KeepsAReachableWindowAndBringsBackALostOne) {
    // The second area begins 100 lower than the first, so there is a strip above it that belongs
    // to no screen. Each axis moves just as far as needed: the window at 5000 goes to 2048 - 400 =
    // 1648 and keeps its top at 400, and the one at 1000 below the first screen goes up to 738 -
    // 250 = 488. A top edge at 720 leaves 18 rows in view, which is too few to stay put.
    const std::vector<Rect> areas{{0, 0, 1024, 738}, {1024, 100, 2048, 868}};
    const FitCase cases[] = {
        {"inside", {100, 200, 500, 450}, {100, 200}},
        {"a little off the left edge", {-4, 20, 396, 270}, {-4, 20}},
        {"mostly off the right edge, top edge still there", {1000, 20, 1400, 270}, {1000, 20}},
        {"on the second screen", {1500, 300, 1900, 550}, {1500, 300}},
        {"top edge above the screen", {100, -50, 500, 200}, {100, 0}},
        {"far up and left", {-3000, -3000, -2600, -2750}, {0, 0}},
        {"far right, nearest the second screen", {5000, 400, 5400, 650}, {1648, 400}},
        {"below the first screen", {100, 1000, 500, 1250}, {100, 488}},
        {"only a sliver of its top edge shows", {100, 720, 500, 970}, {100, 488}},
        {"in the gap above the second screen", {1500, -300, 1900, 50}, {1500, 100}},
    };
    for (const FitCase& c : cases) {
        const Rect fitted = FitOnScreen(c.window, areas);
        // The parentheses keep the macro from splitting the braces at their comma, and the casts
        // are needed because list initialisation refuses to narrow.
        EXPECT_EQ(
            (Point{static_cast<std::int16_t>(fitted.left), static_cast<std::int16_t>(fitted.top)}),
            c.expected)
            << c.what;
        EXPECT_EQ(Width(fitted), Width(c.window)) << c.what;
        EXPECT_EQ(Height(fitted), Height(c.window)) << c.what;
    }
}

TEST(FitOnScreen, ABiggerWindowThanTheAreaGoesToItsTopLeftAndNoAreaChangesNothing) {
    const std::vector<Rect> small{{0, 0, 320, 200}};
    // 600 by 400 cannot fit into 320 by 200, so the top-left corner wins and the rest hangs over
    // the right and bottom edges.
    EXPECT_EQ(FitOnScreen({-900, 500, -300, 900}, small), (Rect{0, 0, 600, 400}));
    EXPECT_EQ(FitOnScreen({-900, 500, -300, 900}, {}), (Rect{-900, 500, -300, 900}));
}

}  // namespace
}  // namespace qm::test
