#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hook/msg_hook.h"
#include "hook/private_messages.h"
#include "tests/support/recording_host.h"

namespace qm::test {
namespace {

struct Given {
    bool popup = false;
    bool justOpened = false;
    bool capture = false;
    std::int16_t emulation = 0;
    std::intptr_t answer = 0;
    bool rightTaken = false;
};

struct Case {
    const char* what;
    Given given;
    Msg record;
    std::uint32_t becomes;  // the record's message afterwards
    std::vector<Call> sends;
    std::vector<Call> posts;
    bool justOpenedAfter;
    bool rightTakenAfter = false;
};

constexpr Point kOpenedAt{200, 300};
constexpr Point kPressAt{50, 60};

Msg Record(Hwnd window, std::uint32_t message, std::uintptr_t wParam = 0,
           std::intptr_t lParam = 0) {
    return Msg{window, message, wParam, lParam, 0, kPressAt};
}

std::intptr_t At(int x, int y) {
    return PackPoint({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

// The first query's serial is 1, in the high word.
const Call kQueryMiddle{kUmQueryButton, kTarget, 11 | 1 << 16};
const Call kQueryRight{kUmQueryButton, kTarget, 12 | 1 << 16};
// The popup opens where the program finds the pointer, not at the application's point.
const Call kShowPopup{kUmShowPopup, 0, 0};

const Given kTracking{.popup = true, .justOpened = true};
const Call kFlagsAsked{kUmFlagsHeld, 0, 0};
const Given kYes{.answer = 1};

// clang-format off
const Case kCases[] = {
    // Escape.
    {"escape while tracking", kTracking, Record(kTarget, kWmKeyDown, kVkEscape), kWmNull, {},
     {{kWmLButtonDown, 0, static_cast<std::intptr_t>(0xFFFFFFFF)}}, true},
    {"escape without popup", {}, Record(kTarget, kWmKeyDown, kVkEscape), kWmKeyDown, {}, {}, false},
    {"other key while tracking", kTracking, Record(kTarget, kWmKeyDown, 'A'), kWmKeyDown, {}, {}, true},
    // Capture.
    // The program is asked whether it stands behind the capture flag.
    {"menu command in capture", {.capture = true}, Record(kTarget, kWmCommand, 0x116, 0), kWmNull,
     {kFlagsAsked}, {{kUmMenuCaptured, kTarget, 0x116}}, false},
    {"high word is not looked at", {.capture = true}, Record(kTarget, kWmCommand, 0x117, 0x50000),
     kWmNull, {kFlagsAsked}, {{kUmMenuCaptured, kTarget, 0x117}}, false},
    {"control command in capture", {.capture = true}, Record(kTarget, kWmCommand, 1, 0x1234),
     kWmCommand, {}, {}, false},
    {"menu command outside capture", {}, Record(kTarget, kWmCommand, 0x116, 0), kWmCommand, {}, {},
     false},
    // The window's own menu: its choice comes as WM_SYSCOMMAND, the system's with bits of its own.
    {"window menu's close in capture", {.capture = true},
     Record(kTarget, kWmSysCommand, kScClose | 0x3, At(10, 10)), kWmNull, {kFlagsAsked},
     {{kUmMenuCaptured, kTarget, kScClose}}, false},
    {"what an application adds to its window menu", {.capture = true},
     Record(kTarget, kWmSysCommand, 0x301, 0), kWmNull, {kFlagsAsked},
     {{kUmMenuCaptured, kTarget, 0x301}}, false},
    {"the keyboard's way into the menu bar is no choice", {.capture = true},
     Record(kTarget, kWmSysCommand, 0xF100, 'f'), kWmSysCommand, {}, {}, false},
    {"the task list is no choice", {.capture = true}, Record(kTarget, kWmSysCommand, 0xF130, 0),
     kWmSysCommand, {}, {}, false},
    {"window menu's close outside capture", {}, Record(kTarget, kWmSysCommand, kScClose, 0),
     kWmSysCommand, {}, {}, false},
    // The first real move of a held button.
    {"move changing x and y", kTracking, Record(kMain, kWmMouseMove, 0, At(201, 301)),
     kWmLButtonDown, {}, {}, false},
    {"move changing only x", kTracking, Record(kMain, kWmMouseMove, 0, At(250, 300)), kWmMouseMove,
     {}, {}, true},
    {"move changing only y", kTracking, Record(kMain, kWmMouseMove, 0, At(200, 350)), kWmMouseMove,
     {}, {}, true},
    {"move to another window", kTracking, Record(kTarget, kWmMouseMove, 0, At(250, 350)),
     kWmMouseMove, {}, {}, true},
    {"move after the flag cleared", {.popup = true}, Record(kMain, kWmMouseMove, 0, At(250, 350)),
     kWmMouseMove, {}, {}, false},
    {"move without popup", {.justOpened = true}, Record(kMain, kWmMouseMove, 0, At(250, 350)),
     kWmMouseMove, {}, {}, true},
    // Presses while tracking are repeated as left presses.
    {"right press while tracking", kTracking, Record(kMain, kWmRButtonDown, 2, At(210, 320)),
     kWmRButtonDown, {}, {{kWmLButtonDown, 2, At(210, 320)}}, true},
    {"middle press while tracking", kTracking, Record(kMain, kWmMButtonDown, 16, At(210, 320)),
     kWmMButtonDown, {}, {{kWmLButtonDown, 16, At(210, 320)}}, true},
    // Presses without popup ask the main window.
    {"middle press, yes", kYes, Record(kTarget, kWmMButtonDown), kWmNull, {kQueryMiddle},
     {kShowPopup}, false},
    {"middle press, any nonzero is yes", {.answer = 2}, Record(kTarget, kWmMButtonDown), kWmNull,
     {kQueryMiddle}, {kShowPopup}, false},
    {"middle press, no", {}, Record(kTarget, kWmMButtonDown), kWmMButtonDown, {kQueryMiddle}, {},
     false},
    {"right press, mode 0, shift", kYes, Record(kTarget, kWmRButtonDown, kMkShift), kWmNull,
     {kQueryRight}, {kShowPopup}, false, true},
    {"right press, mode 1, shift, yes", {.emulation = 1, .answer = 1},
     Record(kTarget, kWmRButtonDown, kMkShift), kWmNull, {kQueryMiddle}, {kShowPopup}, false, true},
    {"right press, no, after a taken one", {.rightTaken = true}, Record(kTarget, kWmRButtonDown),
     kWmRButtonDown, {kQueryRight}, {}, false, false},
    {"right press, mode 1, shift", {.emulation = 1}, Record(kTarget, kWmRButtonDown, kMkShift),
     kWmRButtonDown, {kQueryMiddle}, {}, false},
    {"right press, mode 1, ctrl", {.emulation = 1}, Record(kTarget, kWmRButtonDown, kMkControl),
     kWmRButtonDown, {kQueryRight}, {}, false},
    {"right press, mode 2, ctrl", {.emulation = 2}, Record(kTarget, kWmRButtonDown, kMkControl),
     kWmRButtonDown, {kQueryMiddle}, {}, false},
    {"right press, mode 2, shift", {.emulation = 2}, Record(kTarget, kWmRButtonDown, kMkShift),
     kWmRButtonDown, {kQueryRight}, {}, false},
    {"right press, mode 3", {.emulation = 3},
     Record(kTarget, kWmRButtonDown, kMkShift | kMkControl), kWmRButtonDown, {kQueryRight}, {},
     false},
    {"right press, mode 7", {.emulation = 7},
     Record(kTarget, kWmRButtonDown, kMkShift | kMkControl), kWmRButtonDown, {kQueryRight}, {},
     false},
    // Releases.
    {"right release while tracking", kTracking, Record(kMain, kWmRButtonUp), kWmLButtonUp, {}, {},
     false},
    {"middle release while tracking", kTracking, Record(kMain, kWmMButtonUp), kWmLButtonUp, {}, {},
     false},
    {"middle release without popup", {.justOpened = true}, Record(kTarget, kWmMButtonUp),
     kWmMButtonUp, {}, {}, false},
    {"right release without popup", {.justOpened = true}, Record(kTarget, kWmRButtonUp),
     kWmRButtonUp, {}, {}, false},
    // A right press that opened the popup: its release, before the popup is tracked, would
    // open the application's own context menu.
    {"right release of a taken press", {.justOpened = true, .rightTaken = true},
     Record(kTarget, kWmRButtonUp), kWmNull, {}, {}, false, false},
    {"right release of a taken press, tracking",
     {.popup = true, .justOpened = true, .rightTaken = true}, Record(kMain, kWmRButtonUp),
     kWmLButtonUp, {}, {}, false, false},
    {"middle release after a taken right press", {.rightTaken = true},
     Record(kTarget, kWmMButtonUp), kWmMButtonUp, {}, {}, false, true},
    // What the hook never acts on.
    {"middle double-click", kYes, Record(kTarget, kWmMButtonDblClk), kWmMButtonDblClk, {}, {}, false},
    {"right double-click", kYes, Record(kTarget, kWmRButtonDblClk), kWmRButtonDblClk, {}, {}, false},
    {"left press while tracking", kTracking, Record(kMain, kWmLButtonDown), kWmLButtonDown, {}, {},
     true},
    {"key release", kTracking, Record(kTarget, kWmKeyUp, kVkEscape), kWmKeyUp, {}, {}, true},
    {"unknown message", kYes, Record(kTarget, 0x7FFF, 1, 2), 0x7FFF, {}, {}, false},
};  // clang-format on

TEST(MsgHook, RuleTable) {
    for (const Case& c : kCases) {
        SharedHookState state;
        state.popupActive = c.given.popup;
        // The program said so a moment ago: the table is about the rules, not the asking.
        state.popupHeld = RecordingHost().now - 1;
        state.popupJustOpened = c.given.justOpened;
        state.captureMode = c.given.capture;
        state.emulationMode = c.given.emulation;
        state.rightPressTaken = c.given.rightTaken;
        state.popupAt = PackPoint(kOpenedAt);
        state.mainWindow = kMain;
        RecordingHost host;
        host.answer = c.given.answer;
        Msg record = c.record;

        EXPECT_EQ(MsgHookProc(0, 1, &record, state, host), 0) << c.what;

        EXPECT_EQ(record.message, c.becomes) << c.what;
        EXPECT_EQ(record.wParam, c.record.wParam) << c.what;
        EXPECT_EQ(record.lParam, c.record.lParam) << c.what;
        EXPECT_EQ(host.sends, c.sends) << c.what;
        EXPECT_EQ(host.posts, c.posts) << c.what;
        EXPECT_EQ(state.popupJustOpened != 0, c.justOpenedAfter) << c.what;
        EXPECT_EQ(state.rightPressTaken != 0, c.rightTakenAfter) << c.what;
        EXPECT_TRUE(host.nextCalls.empty()) << c.what << ": a code of 0 is never passed on";
        EXPECT_EQ(state.queryWindow, kNoWindow) << c.what;
    }
}

TEST(MsgHook, NegativeCodeIsPassedOnUntouched) {
    SharedHookState state;
    state.mainWindow = kMain;
    RecordingHost host;
    host.answer = 1;
    Msg record = Record(kTarget, kWmMButtonDown);
    EXPECT_EQ(MsgHookProc(-1, 0, &record, state, host), 77);
    EXPECT_EQ(host.nextCalls, std::vector<int>{-1});
    EXPECT_EQ(record.message, kWmMButtonDown);
    EXPECT_TRUE(host.sends.empty());
}

// A press while another query is marked as under way: it waits its turn unless that query has
// lost its asker (the application was killed while it asked, or it stopped waiting long ago).
TEST(MsgHook, QueryUnderWay) {
    constexpr Hwnd kOther = 0x700;
    struct QueryCase {
        const char* what;
        bool askerDead;
        std::uint32_t startedAgoMs;
        bool queried;
    } cases[] = {
        {"another query just begun", false, 0, false},
        {"another query within its longest wait", false, kQueryAbandonedMs, false},
        {"a query whose asker was killed", true, 10, true},
        {"a query left long ago", false, kQueryAbandonedMs + 1, true},
    };
    for (const QueryCase& c : cases) {
        SharedHookState state;
        state.mainWindow = kMain;
        RecordingHost host;
        host.answer = 1;
        if (c.askerDead) host.dead.insert(kOther);
        state.queryWindow = kOther;
        state.querySerial = 41;
        state.queryStarted = host.now - c.startedAgoMs;
        Msg record = Record(kTarget, kWmMButtonDown);
        MsgHookProc(0, 1, &record, state, host);
        EXPECT_EQ(host.sends.size(), c.queried ? 1u : 0u) << c.what;
        EXPECT_EQ(record.message, c.queried ? kWmNull : kWmMButtonDown) << c.what;
        EXPECT_EQ(state.queryWindow, c.queried ? kNoWindow : kOther) << c.what;
    }
}

// Each query carries its own serial, in the shared word and in the high word of lParam, set
// before it is sent; 0 is never one.
TEST(MsgHook, EachQueryHasItsOwnSerial) {
    SharedHookState state;
    state.mainWindow = kMain;
    struct SeeingHost : RecordingHost {
        SharedHookState* state = nullptr;
        std::vector<std::pair<Hwnd, std::uint16_t>> seen;
        std::optional<std::intptr_t> SendToMain(Hwnd main, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam,
                                                std::uint32_t timeoutMs) noexcept override {
            seen.emplace_back(state->queryWindow.load(), state->querySerial.load());
            return RecordingHost::SendToMain(main, message, wParam, lParam, timeoutMs);
        }
    } host;
    host.state = &state;
    state.querySerial = 0xFFFE;
    for (int i = 0; i < 3; ++i) {
        Msg record = Record(kTarget, kWmMButtonDown);
        MsgHookProc(0, 1, &record, state, host);
    }
    const std::vector<Call> sends{{kUmQueryButton, kTarget, 11 | std::intptr_t{0xFFFF} << 16},
                                  {kUmQueryButton, kTarget, 11 | 1 << 16},
                                  {kUmQueryButton, kTarget, 11 | 2 << 16}};
    EXPECT_EQ(host.sends, sends);
    const std::vector<std::pair<Hwnd, std::uint16_t>> seen{
        {kTarget, 0xFFFF}, {kTarget, 1}, {kTarget, 2}};
    EXPECT_EQ(host.seen, seen);
    EXPECT_EQ(state.queryWindow, kNoWindow);
}

// Two applications press at once: the press that loses the claim leaves the winner's query as
// the winner made it, its serial included, or the program would answer the winner's query 0.
TEST(MsgHook, APressThatLosesTheClaimLeavesTheWinnersQuery) {
    constexpr Hwnd kWinner = 0x700;
    SharedHookState state;
    state.mainWindow = kMain;
    struct RacingHost : RecordingHost {
        SharedHookState* state = nullptr;
        bool raced = false;
        // The press reads the clock between its look at the query word and its claim: there
        // the other press claims.
        std::uint32_t Now() noexcept override {
            if (!raced) {
                raced = true;
                state->queryStarted = now;
                state->queryWindow = kWinner;
                state->querySerial = 9;
            }
            return now;
        }
    } host;
    host.state = &state;
    host.answer = 1;
    Msg record = Record(kTarget, kWmMButtonDown);
    MsgHookProc(0, 1, &record, state, host);
    EXPECT_TRUE(host.raced);
    EXPECT_TRUE(host.sends.empty());
    EXPECT_EQ(record.message, kWmMButtonDown);
    EXPECT_EQ(state.queryWindow, kWinner);
    EXPECT_EQ(state.querySerial, 9);
}

// How long a press waits for the program, and what becomes of it. A program that is alive but
// slow gets its popup; one that does not answer costs the first press the whole wait and the
// next ones only a short one, until it retrieves messages again.
TEST(MsgHook, WaitingForTheProgram) {
    struct WaitCase {
        const char* what;
        std::optional<std::uint32_t> answersAfterMs;
        bool stalledBefore;
        bool mainGone;
        std::vector<std::uint32_t> waits;
        bool popup;
        bool stalledAfter;
    } cases[] = {
        {"a program that answers at once", 1, false, false, {kQueryTimeoutMs}, true, false},
        {"a slow program on a loaded machine", 800, false, false, {kQueryTimeoutMs}, true, false},
        {"a program that does not answer",
         std::nullopt,
         false,
         false,
         {kQueryTimeoutMs},
         false,
         true},
        {"one that did not answer last time",
         std::nullopt,
         true,
         false,
         {kStalledQueryTimeoutMs},
         false,
         true},
        {"one that answers again quickly", 1, true, false, {kStalledQueryTimeoutMs}, true, true},
        {"a program that was killed", 1, false, true, {}, false, false},
    };
    for (const WaitCase& c : cases) {
        SharedHookState state;
        state.mainWindow = kMain;
        state.mainStalled = c.stalledBefore;
        RecordingHost host;
        host.answer = 1;
        host.answerDelayMs = c.answersAfterMs;
        if (c.mainGone) host.dead.insert(kMain);
        Msg record = Record(kTarget, kWmMButtonDown);
        MsgHookProc(0, 1, &record, state, host);
        EXPECT_EQ(host.waits, c.waits) << c.what;
        EXPECT_EQ(record.message, c.popup ? kWmNull : kWmMButtonDown) << c.what;
        EXPECT_EQ(host.posts.size(), c.popup ? 1u : 0u) << c.what;
        EXPECT_EQ(host.foregroundAllowed, c.popup ? 1 : 0) << c.what;
        EXPECT_EQ(state.pressedWindow, c.popup ? kTarget : kNoWindow) << c.what;
        EXPECT_EQ(state.mainStalled != 0, c.stalledAfter) << c.what;
    }
}

TEST(MsgHook, AProgramThatRetrievesAgainIsWaitedForInFull) {
    SharedHookState state;
    state.mainWindow = kMain;
    state.mainStalled = 1;
    RecordingHost host;
    NoteProgramRetrieved(state, host);
    EXPECT_EQ(state.mainStalled, 0);
    Msg record = Record(kTarget, kWmMButtonDown);
    MsgHookProc(0, 1, &record, state, host);
    EXPECT_EQ(host.waits, std::vector<std::uint32_t>{kQueryTimeoutMs});
}

// A program killed in capture mode leaves the flag set: menu commands go on being caught only
// while its window lives.
TEST(MsgHook, CaptureEndsWithTheProgram) {
    SharedHookState state;
    state.mainWindow = kMain;
    state.captureMode = 1;
    RecordingHost host;
    host.dead.insert(kMain);
    Msg record = Record(kTarget, kWmCommand, 0x116, 0);
    MsgHookProc(0, 1, &record, state, host);
    EXPECT_EQ(record.message, kWmCommand);
    EXPECT_TRUE(host.posts.empty());
    EXPECT_EQ(state.captureMode, 0);
}

// Every word, whatever a killed program left in it, is as in a fresh state after a reset: the
// whole state is zero but the list's serial, which goes on from the last run's.
TEST(MsgHook, ResetClearsEveryWord) {
    SharedHookState state;
    std::memset(static_cast<void*>(&state), 0xA5, sizeof state);
    ResetHookState(state);
    SharedHookState fresh;
    fresh.excludedPrograms.StartAfter(0xA5A5A5A5);
    EXPECT_EQ(std::memcmp(&state, &fresh, sizeof state), 0);
    EXPECT_EQ(state.excludedPrograms.Serial(), 0xA5A5A5A6u);
}

}  // namespace
}  // namespace qm::test
