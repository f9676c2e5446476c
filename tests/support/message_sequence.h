#pragma once

// A flow as the messages it sends and posts: constant expected sequences, compared in order
// with the simulation's log.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <sstream>

#include "sim/sim_system.h"

namespace qm::test {

inline constexpr unsigned kSent = 0x01;
inline constexpr unsigned kPosted = 0x02;
inline constexpr unsigned kOptional = 0x04;      // may be missing
inline constexpr unsigned kWParam = 0x08;        // wParam must be the one given
inline constexpr unsigned kLParam = 0x10;        // lParam must be the one given
inline constexpr unsigned kWParamWindow = 0x20;  // wParam must be the window of the role given

// The windows a sequence names, by role: small numbers that each test binds to its handles.
using WindowRoles = std::map<int, Hwnd>;

struct ExpectedMessage {
    int window;  // a role
    std::uint32_t message;
    unsigned flags;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

namespace detail {

inline bool Matches(const ExpectedMessage& e, const sim::LoggedMessage& m,
                    const WindowRoles& roles) {
    const bool sent = m.how == sim::LoggedMessage::How::kSent;
    if ((e.flags & (sent ? kSent : kPosted)) == 0) return false;
    if (roles.at(e.window) != m.window || e.message != m.message) return false;
    if ((e.flags & kWParam) && e.wParam != m.wParam) return false;
    if ((e.flags & kWParamWindow) && roles.at(static_cast<int>(e.wParam)) != m.wParam) {
        return false;
    }
    return (e.flags & kLParam) == 0 || e.lParam == m.lParam;
}

inline void Print(std::ostream& out, const sim::LoggedMessage& m, const WindowRoles& roles) {
    int role = -1;
    for (const auto& [r, window] : roles) {
        if (window == m.window) role = r;
    }
    out << "  " << (m.how == sim::LoggedMessage::How::kSent ? "sent  " : "posted") << " to role "
        << role << ": 0x" << std::hex << m.message << " (0x" << m.wParam << ", 0x" << m.lParam
        << ")" << std::dec << "\n";
}

}  // namespace detail

// Whether the messages sent and posted to the windows of `roles` since the last check are
// `expected`, in that order and nothing else; an optional entry may be missing. Messages to
// other windows are not looked at. Clears the log for the next check.
inline ::testing::AssertionResult CheckSequence(sim::SimSystem& system,
                                                std::span<const ExpectedMessage> expected,
                                                const WindowRoles& roles) {
    std::vector<sim::LoggedMessage> actual;
    for (const sim::LoggedMessage& m : system.MessageLog()) {
        for (const auto& [role, window] : roles) {
            if (window == m.window) {
                actual.push_back(m);
                break;
            }
        }
    }
    system.ClearMessageLog();
    std::size_t a = 0;
    std::size_t e = 0;
    while (e < expected.size()) {
        if (a < actual.size() && detail::Matches(expected[e], actual[a], roles)) {
            ++a;
            ++e;
        } else if (expected[e].flags & kOptional) {
            ++e;
        } else {
            break;
        }
    }
    if (e == expected.size() && a == actual.size()) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "the sequence differs at expected entry " << e << " (message 0x" << std::hex
        << (e < expected.size() ? expected[e].message : 0) << std::dec << "), actual entry " << a
        << "; the actual sequence:\n";
    for (const sim::LoggedMessage& m : actual) detail::Print(out, m, roles);
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace qm::test
