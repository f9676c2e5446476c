#include <gtest/gtest.h>

#include <vector>

#include "hook/msg_hook.h"
#include "hook/private_messages.h"

namespace qm::test {
namespace {

constexpr Hwnd kMain = 0x500;
constexpr Hwnd kTarget = 0x600;

struct Call {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << "{0x" << std::hex << c.message << ", 0x" << c.wParam << ", 0x" << c.lParam << "}";
}

class RecordingHost : public HookHost {
public:
    std::intptr_t CallNextHook(int code, std::uintptr_t, Msg*) noexcept override {
        nextCalls.push_back(code);
        return 77;
    }
    std::intptr_t SendToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) noexcept override {
        EXPECT_EQ(main, kMain);
        sends.push_back({message, wParam, lParam});
        return answer;
    }
    void PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam) noexcept override {
        EXPECT_EQ(main, kMain);
        posts.push_back({message, wParam, lParam});
    }
    std::intptr_t answer = 0;
    std::vector<int> nextCalls;
    std::vector<Call> sends;
    std::vector<Call> posts;
};

struct Given {
    bool popup = false;
    bool justOpened = false;
    bool capture = false;
    std::int16_t emulation = 0;
    std::intptr_t answer = 0;
};

struct Case {
    const char* what;
    Given given;
    Msg record;
    std::uint32_t becomes;  // the record's message afterwards
    std::vector<Call> sends;
    std::vector<Call> posts;
    bool justOpenedAfter;
};

constexpr Point kOpenedAt{200, 300};
constexpr Point kPressAt{50, 60};

Msg Record(Hwnd window, std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    return Msg{window, message, wParam, lParam, 0, kPressAt};
}

std::intptr_t At(int x, int y) { return PackPoint({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}); }

const std::intptr_t kPressPoint = PackPoint(kPressAt);
const Call kQueryMiddle{kUmQueryButton, kTarget, 11};
const Call kQueryRight{kUmQueryButton, kTarget, 12};
const Call kShowPopup{kUmShowPopup, 0, kPressPoint};

const Given kTracking{.popup = true, .justOpened = true};
const Given kYes{.answer = 1};

const Case kCases[] = {
    // Escape.
    {"escape while tracking", kTracking, Record(kTarget, kWmKeyDown, kVkEscape), kWmNull, {},
     {{kWmLButtonDown, 0, static_cast<std::intptr_t>(0xFFFFFFFF)}}, true},
    {"escape without popup", {}, Record(kTarget, kWmKeyDown, kVkEscape), kWmKeyDown, {}, {}, false},
    {"other key while tracking", kTracking, Record(kTarget, kWmKeyDown, 'A'), kWmKeyDown, {}, {}, true},
    // Capture.
    {"menu command in capture", {.capture = true}, Record(kTarget, kWmCommand, 0x116, 0), kWmNull,
     {}, {{kUmMenuCaptured, kTarget, 0x116}}, false},
    {"high word is not looked at", {.capture = true}, Record(kTarget, kWmCommand, 0x117, 0x50000),
     kWmNull, {}, {{kUmMenuCaptured, kTarget, 0x117}}, false},
    {"control command in capture", {.capture = true}, Record(kTarget, kWmCommand, 1, 0x1234),
     kWmCommand, {}, {}, false},
    {"menu command outside capture", {}, Record(kTarget, kWmCommand, 0x116, 0), kWmCommand, {}, {},
     false},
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
     {kQueryRight}, {kShowPopup}, false},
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
    // What the hook never acts on.
    {"middle double-click", kYes, Record(kTarget, kWmMButtonDblClk), kWmMButtonDblClk, {}, {}, false},
    {"right double-click", kYes, Record(kTarget, kWmRButtonDblClk), kWmRButtonDblClk, {}, {}, false},
    {"left press while tracking", kTracking, Record(kMain, kWmLButtonDown), kWmLButtonDown, {}, {},
     true},
    {"key release", kTracking, Record(kTarget, kWmKeyUp, kVkEscape), kWmKeyUp, {}, {}, true},
    {"unknown message", kYes, Record(kTarget, 0x7FFF, 1, 2), 0x7FFF, {}, {}, false},
};

TEST(MsgHook, RuleTable) {
    for (const Case& c : kCases) {
        SharedHookState state;
        state.g_bPopupActive = c.given.popup;
        state.g_bPopupJustOpened = c.given.justOpened;
        state.g_bCaptureMode = c.given.capture;
        state.m_nMButEmulation = c.given.emulation;
        state.g_ptPopup = PackPoint(kOpenedAt);
        state.g_hwndMain = kMain;
        RecordingHost host;
        host.answer = c.given.answer;
        Msg record = c.record;

        EXPECT_EQ(MsgHookProc(0, 1, &record, state, host), 0) << c.what;

        EXPECT_EQ(record.message, c.becomes) << c.what;
        EXPECT_EQ(record.wParam, c.record.wParam) << c.what;
        EXPECT_EQ(record.lParam, c.record.lParam) << c.what;
        EXPECT_EQ(host.sends, c.sends) << c.what;
        EXPECT_EQ(host.posts, c.posts) << c.what;
        EXPECT_EQ(state.g_bPopupJustOpened != 0, c.justOpenedAfter) << c.what;
        EXPECT_TRUE(host.nextCalls.empty()) << c.what << ": a code of 0 is never passed on";
        EXPECT_EQ(state.g_hwndQuery, kNoWindow) << c.what;
    }
}

TEST(MsgHook, NegativeCodeIsPassedOnUntouched) {
    SharedHookState state;
    state.g_hwndMain = kMain;
    RecordingHost host;
    host.answer = 1;
    Msg record = Record(kTarget, kWmMButtonDown);
    EXPECT_EQ(MsgHookProc(-1, 0, &record, state, host), 77);
    EXPECT_EQ(host.nextCalls, std::vector<int>{-1});
    EXPECT_EQ(record.message, kWmMButtonDown);
    EXPECT_TRUE(host.sends.empty());
}

TEST(MsgHook, PressDuringAnotherQueryGoesThrough) {
    SharedHookState state;
    state.g_hwndMain = kMain;
    state.g_hwndQuery = 0x700;
    RecordingHost host;
    host.answer = 1;
    Msg record = Record(kTarget, kWmMButtonDown);
    MsgHookProc(0, 1, &record, state, host);
    EXPECT_EQ(record.message, kWmMButtonDown);
    EXPECT_TRUE(host.sends.empty());
    EXPECT_EQ(state.g_hwndQuery, 0x700u);
}

}  // namespace
}  // namespace qm::test
