#include "store/chord_names.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ChordNames, NamesAndReadsBackEveryKindOfKey) {
    struct Case {
        KeyChord chord;
        const char* name;
    } cases[] = {
        {{kChordCtrl, 'S'}, "Ctrl+S"},
        {{kChordCtrl | kChordShift, 'T'}, "Ctrl+Shift+T"},
        {{kChordAlt, 0x73}, "Alt+F4"},
        {{0, 0x74}, "F5"},
        {{kChordShift, kVkF24}, "Shift+F24"},
        {{kChordWin, 'E'}, "Win+E"},
        {{kChordWin | kChordCtrl | kChordAlt | kChordShift, '7'}, "Win+Ctrl+Alt+Shift+7"},
        {{kChordCtrl, 0x6B}, "Ctrl+Num+"},
        {{kChordCtrl | kChordAlt, 0x2E}, "Ctrl+Alt+Delete"},
        {{kChordAlt, 0x0D}, "Alt+Enter"},
        {{kChordCtrl, 0xBA}, "Ctrl+VKBA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChordName(c.chord), c.name);
        EXPECT_EQ(ParseChordName(c.name), c.chord) << c.name;
    }
}

TEST(ChordNames, ReadsAnyCaseAndOrderButNothingElse) {
    EXPECT_EQ(ParseChordName("shift+ctrl+t"), (KeyChord{kChordCtrl | kChordShift, 'T'}));
    EXPECT_EQ(ParseChordName("CTRL+pageup"), (KeyChord{kChordCtrl, 0x21}));
    EXPECT_EQ(ParseChordName("ctrl+vk41"), (KeyChord{kChordCtrl, 'A'}));
    for (const char* refused :
         {"", "T", "Shift+T", "Ctrl+", "Ctrl+Ctrl+S", "Ctrl+Shift", "Ctrl+LShift", "Ctrl+F0",
          "Ctrl+F25", "Ctrl+F05", "Ctrl+VKFF", "Ctrl+VK1", "Ctl+S", "Ctrl+S+", "Ctrl++", "Ctrl+ S",
          "Ctrl+Space+A"}) {
        EXPECT_EQ(ParseChordName(refused), std::nullopt) << refused;
    }
}

}  // namespace
}  // namespace qm
