// What a stranger can write into the shared section, read back by the side that trusts it
// least: counts beyond the room, a serial left odd, a claim stamped ahead, a list serial that
// comes back after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>

#include "hook/menu_answer.h"
#include "hook/menu_mailbox.h"
#include "hook/msg_hook.h"
#include "hook/private_messages.h"
#include "hook/retrieval_filter.h"
#include "platform/shared_hook_state.h"
#include "tests/support/forged_words.h"
#include "tests/support/recording_host.h"

namespace qm::test {
namespace {

constexpr char16_t kCanary = 0xCAFE;

struct CountCase {
    std::int32_t count;
    int capacity;
    int taken;
};

// clang-format off
const CountCase kTitleCases[] = {
    {-1, 64, 0}, {INT_MIN, 64, 0}, {5, 64, 5}, {63, 64, 63}, {64, 64, 63}, {1000, 64, 63},
    {INT_MAX, 64, 63}, {20, 8, 7}, {-20, 8, 0}, {INT_MAX, 1, 0}, {5, 100, 5}, {200, 100, 63},
};
// clang-format on

TEST(ForgedMenuAnswer, ATitleCountIsTakenWithinTheRoom) {
    const auto answer = std::make_unique<MenuAnswer>();
    std::fill_n(answer->title, kMenuTitleChars, u'x');
    for (const CountCase& c : kTitleCases) {
        answer->count = c.count;
        // The room, and a canary on each side of it.
        std::basic_string<char16_t> out(static_cast<std::size_t>(c.capacity) + 2, kCanary);
        const int taken = TakeTitle(*answer, out.data() + 1, c.capacity);
        EXPECT_EQ(taken, c.taken) << "count " << c.count << ", room " << c.capacity;
        EXPECT_EQ(out.front(), kCanary) << "written before the room, count " << c.count;
        EXPECT_EQ(out.back(), kCanary) << "written after the room, count " << c.count;
        EXPECT_EQ(out[static_cast<std::size_t>(taken) + 1], u'\0') << "count " << c.count;
    }
}

// clang-format off
const CountCase kStatesCases[] = {
    {-1, 65536, 0}, {INT_MIN, 65536, 0}, {3, 65536, 3}, {65536, 65536, 65536},
    {65537, 65536, 65536}, {INT_MAX, 65536, 65536}, {10, 4, 4}, {INT_MAX, 70000, 65536},
};
// clang-format on

TEST(ForgedMenuAnswer, AStatesCountIsTakenWithinTheRoomAndTheAnswer) {
    const auto answer = std::make_unique<MenuAnswer>();
    for (const CountCase& c : kStatesCases) {
        answer->count = c.count;
        std::vector<MenuStatePair> out(static_cast<std::size_t>(c.capacity) + 1, {0xCAFE, 0});
        EXPECT_EQ(TakeStates(*answer, out.data(), c.capacity), c.taken) << "count " << c.count;
        EXPECT_EQ(out.back().id, 0xCAFE) << "written after the room, count " << c.count;
    }
}

// The serial is the list's first word, as a stranger finds it in the section.
void ForgeSerial(SharedProgramList& list, std::uint32_t serial) { Forge(&list, serial); }

TEST(ForgedProgramList, AnOddSerialMakesTheListUnreadableNotAHangAndTheNextWriteHealsIt) {
    for (const std::uint32_t odd : {1u, 7u, 0xFFFFFFFFu}) {
        SharedHookState state;
        state.excludedPrograms.Write("game.exe");
        ForgeSerial(state.excludedPrograms, odd);
        char names[SharedProgramList::kMaxBytes + 1] = "left over";
        EXPECT_FALSE(state.excludedPrograms.Read(names)) << "serial " << odd;
        EXPECT_STREQ(names, "") << "nothing half read is taken";
        state.excludedPrograms.Write("viewer.exe");
        EXPECT_EQ(state.excludedPrograms.Serial() % 2, 0u) << "from " << odd;
        EXPECT_NE(state.excludedPrograms.Serial(), odd);
        const std::optional<std::uint32_t> read = state.excludedPrograms.Read(names);
        ASSERT_TRUE(read) << "serial " << odd;
        EXPECT_EQ(*read, state.excludedPrograms.Serial());
        EXPECT_STREQ(names, "viewer.exe");
    }
}

TEST(ForgedProgramList, AListWithoutItsZeroIsReadCutAtItsRoom) {
    SharedHookState state;
    std::memset(reinterpret_cast<char*>(&state.excludedPrograms) + sizeof(std::uint32_t), 'a',
                SharedProgramList::kMaxBytes + 1);
    char names[SharedProgramList::kMaxBytes + 1];
    ASSERT_TRUE(state.excludedPrograms.Read(names));
    EXPECT_EQ(std::string(names).size(), SharedProgramList::kMaxBytes);
}

TEST(ProgramListAcrossRuns, EveryStartGivesTheListASerialTheRunsBeforeDidNotHave) {
    SharedHookState state;
    std::vector<std::uint32_t> seen;
    for (int run = 0; run < 4; ++run) {
        ResetHookState(state);
        state.excludedPrograms.Write("notepad.exe");
        seen.push_back(state.excludedPrograms.Serial());
    }
    EXPECT_EQ(std::set<std::uint32_t>(seen.begin(), seen.end()).size(), seen.size())
        << "a hook that looked at one run's list takes another run's for the same";
    ForgeSerial(state.excludedPrograms, 0xFFFFFFFF);
    ResetHookState(state);
    char names[SharedProgramList::kMaxBytes + 1];
    EXPECT_TRUE(state.excludedPrograms.Read(names)) << "a start after a forged serial";
}

struct ClaimCase {
    const char* what;
    std::uint32_t claimedAt;  // relative to now
    bool held;
};

constexpr std::uint32_t kNow = 100000;
constexpr std::uint32_t kLease = 1700;

// clang-format off
const ClaimCase kClaimCases[] = {
    {"stamped just now", 0, true},
    {"stamped a millisecond ahead", 1, true},
    {"stamped nearly a lease ahead", kLease - 1, true},
    {"stamped further ahead than a lease", kLease + 1, false},
    {"stamped half the clock ahead", 0x80000000u, false},
    {"stamped a lease ago", static_cast<std::uint32_t>(-static_cast<std::int32_t>(kLease)), true},
    {"stamped longer ago than a lease", static_cast<std::uint32_t>(-static_cast<std::int32_t>(kLease + 1)), false},
};
// clang-format on

TEST(ForgedMailbox, AClaimIsHeldOnlyWithinItsLeaseOfNowEitherWay) {
    for (const ClaimCase& c : kClaimCases) {
        MenuMailboxWords words;
        words.claimedAt = (kNow + c.claimedAt) | 1;
        const std::uint32_t serial = ClaimMailbox(words, kNow, kLease);
        EXPECT_EQ(serial == 0, c.held) << c.what;
    }
}

TEST(MailboxAcrossRuns, ARequestOfTheNextRunHasANewSerial) {
    MenuMailboxWords words;
    const std::uint32_t last = ClaimMailbox(words, kNow, kLease);
    ReleaseMailbox(words);
    ResetMailbox(words);
    EXPECT_NE(ClaimMailbox(words, kNow, kLease), last);
}

// A flag that swallows input, written by a stranger while the program shows no popup and
// captures nothing: it costs the application no input, and is cleared.
struct FlagCase {
    const char* what;
    bool popup, capture;
    Msg record;
    std::uint32_t becomes;
    std::vector<std::uint32_t> sends;  // to the main window
};

// clang-format off
const FlagCase kFlagCases[] = {
    {"popup flag, middle press", true, false, {kTarget, kWmMButtonDown, 0, 0, 0, {}}, kWmNull,
     {kUmFlagsHeld, kUmQueryButton}},
    {"popup flag, right release", true, false, {kTarget, kWmRButtonUp, 0, 0, 0, {}}, kWmRButtonUp,
     {kUmFlagsHeld}},
    {"popup flag, Escape", true, false, {kTarget, kWmKeyDown, kVkEscape, 0, 0, {}}, kWmKeyDown,
     {kUmFlagsHeld}},
    {"popup flag, move", true, false, {kTarget, kWmMouseMove, 0, 0x00100010, 0, {}}, kWmMouseMove,
     {kUmFlagsHeld}},
    {"capture flag, menu command", false, true, {kTarget, kWmCommand, 0x116, 0, 0, {}}, kWmCommand,
     {kUmFlagsHeld}},
};
// clang-format on

TEST(ForgedFlags, AFlagTheProgramDoesNotStandBehindSwallowsNothingAndIsCleared) {
    for (const FlagCase& c : kFlagCases) {
        SharedHookState state;
        state.mainWindow = kMain;
        state.popupActive = c.popup;
        state.captureMode = c.capture;
        RecordingHost host;
        host.held = 0;
        host.answer = 1;  // a query would open the popup
        const FilterVerdict verdict = FilterRetrieved(c.record, {true, false, 0}, state, host);
        EXPECT_EQ(verdict.message, c.becomes) << c.what;
        std::vector<std::uint32_t> sent;
        for (const Call& call : host.sends) sent.push_back(call.message);
        EXPECT_EQ(sent, c.sends) << c.what;
        EXPECT_EQ(state.popupActive, 0) << c.what;
        EXPECT_EQ(state.captureMode, 0) << c.what;
        EXPECT_EQ(state.mainStalled, 0) << c.what << ": the program answered";
    }
}

// A stranger who also forges the program's word that it stood behind the popup a moment ago
// has it for that moment only: the program is asked again after kProgramQuietMs.
TEST(ForgedFlags, AForgedSayOfTheProgramLastsAMomentOnly) {
    SharedHookState state;
    state.mainWindow = kMain;
    RecordingHost host;
    host.held = 0;
    state.popupActive = 1;
    state.popupHeld = host.now;
    EXPECT_TRUE(PopupHeld(state, host));
    host.now += kProgramQuietMs;
    EXPECT_FALSE(PopupHeld(state, host));
    EXPECT_EQ(state.popupActive, 0);
    EXPECT_EQ(host.sends, (std::vector<Call>{{kUmFlagsHeld, 0, 0}}));
}

// The flags the program really set hold, asked once for a while; unanswered, they are given up.
TEST(ForgedFlags, TheProgramsOwnFlagsHoldAndAStalledProgramsGo) {
    SharedHookState state;
    state.mainWindow = kMain;
    state.popupActive = 1;
    RecordingHost host;
    EXPECT_TRUE(PopupHeld(state, host));
    EXPECT_TRUE(PopupHeld(state, host));
    EXPECT_EQ(host.sends.size(), 1u) << "asked once for a while";
    host.now += kProgramQuietMs;
    host.answerDelayMs = std::nullopt;
    EXPECT_FALSE(PopupHeld(state, host));
    EXPECT_EQ(state.mainStalled, 1);
}

}  // namespace
}  // namespace qm::test
