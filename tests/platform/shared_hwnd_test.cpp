#include "platform/shared_hwnd.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// What a 64-bit process sees of a handle that a 32-bit process stored, and the other way round.
TEST(SharedHwndTest, HandlesCrossBetweenWidthsAsWin32SignExtendsThem) {
    struct Case {
        std::uint32_t stored;
        std::intptr_t seen;
    };
    const Case cases[] = {{0, 0},
                          {0x1005E, 0x1005E},
                          {0x7FFFFFFF, 0x7FFFFFFF},
                          {0x80000010, -0x7FFFFFF0},
                          {0xFFFFFFFF, -1}};
    for (const Case& c : cases) {
        SharedHwnd word;
        word.store(c.stored);
        EXPECT_EQ(static_cast<std::intptr_t>(word.load()), c.seen) << c.stored;
        // A handle read back is the same handle when stored again.
        word.store(word.load());
        EXPECT_EQ(static_cast<std::intptr_t>(word.load()), c.seen) << c.stored;
    }
}

TEST(SharedHwndTest, AFailedExchangeGivesTheHandleHeld) {
    SharedHwnd word(0x20);
    Hwnd expected = 0x30;
    EXPECT_FALSE(word.compare_exchange_strong(expected, 0x40));
    EXPECT_EQ(expected, Hwnd{0x20});
    EXPECT_TRUE(word.compare_exchange_strong(expected, 0x40));
    EXPECT_EQ(word.exchange(0), Hwnd{0x40});
    EXPECT_EQ(word, kNoWindow);
}

}  // namespace
}  // namespace qm
