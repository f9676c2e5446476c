/*
 * Stands in for the platform beneath the hook, taking its replies from public fields that a test
 * sets and recording the messages, waits and next-hook calls in public vectors. Nothing really
 * waits: SendToMain moves `now` forward by the time the answer or the timeout would have taken,
 * and Now reports it.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "hook/msg_hook.h"
#include "hook/private_messages.h"

namespace qm::test {

inline constexpr Hwnd kMain = 0x500;
inline constexpr Hwnd kTarget = 0x600;

struct Call {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints the calls of a failed
// comparison with it.
inline std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << "{0x" << std::hex << c.message << ", 0x" << c.wParam << ", 0x" << c.lParam
               << std::dec << "}";
}

// The platform as the hook sees it, with a program that answers after `answerDelayMs` (never,
// when none) and a clock the test sets.
class RecordingHost : public HookHost {
public:
    std::intptr_t CallNextHook(int code, std::uintptr_t, Msg*) noexcept override {
        nextCalls.push_back(code);
        return 77;
    }
    std::optional<std::intptr_t> SendToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam,
                                            std::uint32_t timeoutMs) noexcept override {
        EXPECT_EQ(main, kMain);
        sends.push_back({message, wParam, lParam});
        waits.push_back(timeoutMs);
        // A delay equal to the timeout still counts as answered. With a timeout of 50, a delay of
        // 50 gives a reply, while 51 gives nullopt and moves the clock by 50. The send is recorded
        // either way.
        if (!answerDelayMs || *answerDelayMs > timeoutMs) {
            now += timeoutMs;
            return std::nullopt;
        }
        now += *answerDelayMs;
        if (message == kUmFlagsHeld) return held;
        return message == kWmNull ? 0 : answer;
    }
    void PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam) noexcept override {
        EXPECT_EQ(main, kMain);
        posts.push_back({message, wParam, lParam});
    }
    bool IsWindowAlive(Hwnd window) noexcept override {
        // A window counts as alive until the test puts it in `dead`; kNoWindow never does.
        return window != kNoWindow && dead.count(window) == 0;
    }
    std::uint32_t Now() noexcept override { return now; }
    void LetProgramTakeForeground() noexcept override { ++foregroundAllowed; }

    std::intptr_t answer = 0;
    // What the program says it stands behind when the hook asks.
    std::intptr_t held = kPopupHeld | kCaptureHeld;
    // Zero answers at once and leaves the clock alone; an empty value makes every send time out.
    std::optional<std::uint32_t> answerDelayMs = 0;
    std::set<Hwnd> dead;
    std::uint32_t now = 100000;
    int foregroundAllowed = 0;
    std::vector<int> nextCalls;
    std::vector<Call> sends;
    std::vector<std::uint32_t> waits;
    std::vector<Call> posts;
};

}  // namespace qm::test
