// The Win32 hook DLL's own decisions, on records as the platform hands them over.
#include "hook/retrieval_filter.h"

#include <gtest/gtest.h>

#include "hook/private_messages.h"
#include "tests/support/recording_host.h"

namespace qm::test {
namespace {

constexpr Hwnd kPopupWindow = 0x510;  // the program's popup menu window
// Lies far above 0x400, where the last test's run of numbers ends, so the three numbers about it
// add no duplicates to the list counted there.
constexpr std::uint32_t kMenuRead = 0xC123;
// Moves are measured against this point: (250, 350) differs from it in both coordinates, while
// (200, 350) has the same x.
constexpr Point kOpenedAt{200, 300};
// Every record carries this screen point. It differs from the points in the lParams, so a row
// shows which of the two the filter used.
constexpr Point kScreen{640, 480};

// The table test turns these into host conditions. Only kAnswering has been seen a moment ago; the
// other three have been quiet for kProgramQuietMs, and then either answer, do not answer or have
// no window left.
enum class Program { kAnswering, kQuietButAnswering, kFrozen, kKilled };

// The defaults describe a removal by another application, with no popup shown and the program seen
// just now, so a row names only what differs.
struct Given {
    bool popup = false;
    bool justOpened = false;
    bool own = false;
    bool removing = true;
    Program program = Program::kAnswering;
};

// What the filter is given and what it must leave behind. Posts are compared whole, with wParam
// and lParam; sends only by message number and order.
struct Case {
    const char* what;
    Given given;
    Msg record;
    FilterVerdict verdict;
    std::vector<Call> posts;
    std::vector<std::uint32_t> sends;  // message numbers sent to the main window
    bool popupAfter;
};

Msg Record(Hwnd window, std::uint32_t message, std::uintptr_t wParam = 0,
           std::intptr_t lParam = 0) {
    return Msg{window, message, wParam, lParam, 0, kScreen};
}
// The casts are needed because braces do not let an int narrow to the 16-bit coordinates of a
// point.
std::intptr_t At(int x, int y) {
    return PackPoint({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}
// With the record's own number this expects the message to be left as it is; with kWmNull it
// expects the retriever to get an empty message instead.
FilterVerdict Becomes(std::uint32_t message) { return {FilterAction::kNone, message}; }
// Expected only at a peek, where the message is still in the queue and the change concerns the
// queued one too. At a removal the same change is a plain Becomes.
FilterVerdict Swap(std::uint32_t message) { return {FilterAction::kSwapQueued, message}; }

// All four have the popup just opened and the program seen a moment ago, so no row using them
// expects a kWmNull to be sent first.
const Given kOwnPeek{.popup = true, .justOpened = true, .own = true, .removing = false};
const Given kOwnRemove{.popup = true, .justOpened = true, .own = true};
const Given kOtherRemove{.popup = true, .justOpened = true};
const Given kOtherPeek{.popup = true, .justOpened = true, .removing = false};
// The lParam expected when a mouse message is handed to the popup: (640, 480), not the record's
// own (5, 6), which counts from the corner of another window.
const std::intptr_t kScreenPoint = PackPoint(kScreen);

const Case kCases[] = {
    {"menu read, removed",
     {},
     Record(kTarget, kMenuRead, 7),
     {FilterAction::kAnswerMenuRead, kWmNull},
     {},
     {},
     false},
    {"menu read, peeked",
     {.removing = false},
     Record(kTarget, kMenuRead, 7),
     Becomes(kMenuRead),
     {},
     {},
     false},
    // The program's own popup loop: the rules that turn one mouse message into another act at
    // the peek, on the popup window's messages shown as the main window's.
    {"own peek, first move",
     kOwnPeek,
     Record(kPopupWindow, kWmMouseMove, 0, At(250, 350)),
     Swap(kWmLButtonDown),
     {},
     {},
     true},
    {"own peek, move in place",
     kOwnPeek,
     Record(kPopupWindow, kWmMouseMove, 0, At(200, 350)),
     Becomes(kWmMouseMove),
     {},
     {},
     true},
    {"own peek, middle release",
     kOwnPeek,
     Record(kPopupWindow, kWmMButtonUp),
     Swap(kWmLButtonUp),
     {},
     {},
     true},
    {"own peek, right release",
     kOwnPeek,
     Record(kPopupWindow, kWmRButtonUp),
     Swap(kWmLButtonUp),
     {},
     {},
     true},
    {"own peek, middle press waits for its removal",
     kOwnPeek,
     Record(kPopupWindow, kWmMButtonDown),
     Becomes(kWmMButtonDown),
     {},
     {},
     true},
    {"own peek, Escape waits for its removal",
     kOwnPeek,
     Record(kPopupWindow, kWmKeyDown, kVkEscape),
     Becomes(kWmKeyDown),
     {},
     {},
     true},
    {"own peek without popup",
     {.own = true, .removing = false},
     Record(kPopupWindow, kWmMButtonUp),
     Becomes(kWmMButtonUp),
     {},
     {},
     false},
    {"own removal, first move",
     kOwnRemove,
     Record(kPopupWindow, kWmMouseMove, 0, At(250, 350)),
     Becomes(kWmLButtonDown),
     {},
     {},
     true},
    {"own removal, middle press",
     kOwnRemove,
     Record(kPopupWindow, kWmMButtonDown, 16, At(210, 320)),
     Becomes(kWmMButtonDown),
     {{kWmLButtonDown, 16, At(210, 320)}},
     {},
     true},
    {"own removal, Escape",
     kOwnRemove,
     Record(kPopupWindow, kWmKeyDown, kVkEscape),
     Becomes(kWmNull),
     {{kWmLButtonDown, 0, static_cast<std::intptr_t>(0xFFFFFFFF)}},
     {},
     true},
    // Another application holding the mouse while the popup is open.
    {"other, move handed to the popup",
     kOtherRemove,
     Record(kTarget, kWmMouseMove, kMkShift, At(5, 6)),
     Becomes(kWmNull),
     {{kWmMouseMove, kMkShift, kScreenPoint}},
     {},
     true},
    {"other, release handed to the popup",
     kOtherRemove,
     Record(kTarget, kWmMButtonUp, 0, At(5, 6)),
     Becomes(kWmNull),
     {{kWmMButtonUp, 0, kScreenPoint}},
     {},
     true},
    {"other, peek left alone",
     kOtherPeek,
     Record(kTarget, kWmMouseMove, 0, At(5, 6)),
     Becomes(kWmMouseMove),
     {},
     {},
     true},
    {"other, Escape closes the popup",
     kOtherRemove,
     Record(kTarget, kWmKeyDown, kVkEscape),
     Becomes(kWmNull),
     {{kWmLButtonDown, 0, static_cast<std::intptr_t>(0xFFFFFFFF)}},
     {},
     true},
    {"other, another key",
     kOtherRemove,
     Record(kTarget, kWmKeyDown, 'A'),
     Becomes(kWmKeyDown),
     {},
     {},
     true},
    {"other, quiet program asked first",
     {.popup = true, .program = Program::kQuietButAnswering},
     Record(kTarget, kWmMouseMove, 0, At(5, 6)),
     Becomes(kWmNull),
     {{kWmMouseMove, 0, kScreenPoint}},
     {kUmFlagsHeld},
     true},
    // A program killed or frozen with its popup open: the application keeps its input.
    {"other, move, program killed",
     {.popup = true, .program = Program::kKilled},
     Record(kTarget, kWmMouseMove, 0, At(5, 6)),
     Becomes(kWmMouseMove),
     {},
     {},
     false},
    {"other, click, program killed",
     {.popup = true, .program = Program::kKilled},
     Record(kTarget, kWmLButtonDown, 1, At(5, 6)),
     Becomes(kWmLButtonDown),
     {},
     {},
     false},
    {"other, Escape, program killed",
     {.popup = true, .program = Program::kKilled},
     Record(kTarget, kWmKeyDown, kVkEscape),
     Becomes(kWmKeyDown),
     {},
     {},
     false},
    {"other, move, program frozen",
     {.popup = true, .program = Program::kFrozen},
     Record(kTarget, kWmMouseMove, 0, At(5, 6)),
     Becomes(kWmMouseMove),
     {},
     {kUmFlagsHeld},
     false},
    {"other, middle press, program frozen",
     {.popup = true, .program = Program::kFrozen},
     Record(kTarget, kWmMButtonDown, 0, At(5, 6)),
     Becomes(kWmMButtonDown),
     {},
     {kUmFlagsHeld, kUmQueryButton},
     false},
    // Without a popup the rules alone decide.
    {"other, middle press, no popup",
     {},
     Record(kTarget, kWmMButtonDown),
     Becomes(kWmMButtonDown),
     {},
     {kUmQueryButton},
     false},
    {"other, move, no popup",
     {},
     Record(kTarget, kWmMouseMove),
     Becomes(kWmMouseMove),
     {},
     {},
     false},
};

TEST(RetrievalFilter, VerdictTable) {
    for (const Case& c : kCases) {
        SharedHookState state;
        state.mainWindow = kMain;
        state.popupActive = c.given.popup;
        state.popupJustOpened = c.given.justOpened;
        state.popupAt = PackPoint(kOpenedAt);
        RecordingHost host;
        const bool quiet = c.given.program != Program::kAnswering;
        state.popupHeld = host.now - (quiet ? kProgramQuietMs : 1);
        if (c.given.program == Program::kFrozen) host.answerDelayMs = std::nullopt;
        if (c.given.program == Program::kKilled) host.dead.insert(kMain);
        const Retrieval how{c.given.removing, c.given.own, kMenuRead};

        const FilterVerdict verdict = FilterRetrieved(c.record, how, state, host);

        EXPECT_EQ(verdict, c.verdict) << c.what << ": got " << static_cast<int>(verdict.action)
                                      << " 0x" << std::hex << verdict.message;
        EXPECT_EQ(host.posts, c.posts) << c.what;
        std::vector<std::uint32_t> sent;
        for (const Call& call : host.sends) sent.push_back(call.message);
        EXPECT_EQ(sent, c.sends) << c.what;
        EXPECT_EQ(state.popupActive != 0, c.popupAfter) << c.what;
    }
}

// The frozen program's popup is given up, and the press after it waits only briefly.
TEST(RetrievalFilter, AFrozenProgramCostsOnlyBriefWaits) {
    SharedHookState state;
    state.mainWindow = kMain;
    state.popupActive = 1;
    RecordingHost host;
    host.answerDelayMs = std::nullopt;
    const Retrieval other{true, false, kMenuRead};
    FilterRetrieved(Record(kTarget, kWmMouseMove), other, state, host);
    FilterRetrieved(Record(kTarget, kWmMButtonDown), other, state, host);
    EXPECT_EQ(host.waits, (std::vector<std::uint32_t>{kAliveCheckMs, kStalledQueryTimeoutMs}));
}

// What the program's own process retrieves proves it alive: the next query waits in full.
TEST(RetrievalFilter, OwnRetrievalShowsTheProgramAlive) {
    SharedHookState state;
    state.mainWindow = kMain;
    state.mainStalled = 1;
    RecordingHost host;
    FilterRetrieved(Record(kPopupWindow, 0x0113), {true, true, kMenuRead}, state, host);
    EXPECT_EQ(state.mainStalled, 0);
}

std::vector<std::uint64_t> Words(const SharedHookState& s) {
    return {s.captureMode, s.popupActive,   s.popupJustOpened, s.popupAt,
            s.queryWindow, s.querySerial,   s.queryStarted,    s.mainStalled,
            s.popupHeld,   s.pressedWindow, s.rightPressTaken};
}

// What the DLL passes on at once must be what the filter leaves as it is, having done nothing:
// every message number up to past the button range and about the menu read's, in each state
// that the rules or the filter look at.
TEST(RetrievalFilter, WhatIsPassedOnAtOnceIsWhatTheFilterLeaves) {
    std::vector<std::uint32_t> messages{kMenuRead - 1, kMenuRead, kMenuRead + 1};
    for (std::uint32_t m = 0; m <= 0x400; ++m) messages.push_back(m);
    int passedOn = 0;
    for (const std::uint32_t message : messages) {
        for (const int popup : {0, 1}) {
            for (const int capture : {0, 1}) {
                for (const bool removing : {true, false}) {
                    for (const std::uintptr_t wParam : {std::uintptr_t{0}, kVkEscape, kMkShift}) {
                        SharedHookState state;
                        state.mainWindow = kMain;
                        state.popupActive = static_cast<std::uint16_t>(popup);
                        state.popupJustOpened = 1;
                        state.captureMode = static_cast<std::uint16_t>(capture);
                        state.popupAt = PackPoint(kOpenedAt);
                        state.emulationMode = 1;
                        if (!FilterLeavesAlone(message, removing, kMenuRead, state)) continue;
                        ++passedOn;
                        RecordingHost host;
                        host.answer = 1;
                        const std::vector<std::uint64_t> before = Words(state);
                        const FilterVerdict verdict =
                            FilterRetrieved(Record(kMain, message, wParam, At(250, 350)),
                                            {removing, false, kMenuRead}, state, host);
                        const auto what = testing::Message()
                                          << "0x" << std::hex << message << " popup " << popup
                                          << " capture " << capture << " removing " << removing
                                          << " wParam " << wParam;
                        EXPECT_EQ(verdict, Becomes(message)) << what;
                        EXPECT_TRUE(host.posts.empty()) << what;
                        EXPECT_TRUE(host.sends.empty()) << what;
                        EXPECT_EQ(Words(state), before) << what;
                    }
                }
            }
        }
    }
    // Every peek; every removal outside a shown popup but the command, the window menu's
    // command, the five right and middle button messages and the read.
    const int numbers = static_cast<int>(messages.size());
    const int others = 2 * 3;  // capture, wParam
    EXPECT_EQ(passedOn, numbers * 2 * others + (numbers - 8) * others);
}

}  // namespace
}  // namespace qm::test
