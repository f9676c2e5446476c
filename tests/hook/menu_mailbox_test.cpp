// The menu mailbox between a requesting process and the one that owns the menu, with the
// answerer played by the test while the requester waits.
#include "hook/menu_mailbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qm::test {
namespace {

constexpr std::uint32_t kTimeoutMs = 300;

// Each pause is a millisecond; `during` runs at every pause, as the other process would.
class FakeClock final : public MailboxClock {
public:
    std::uint32_t Now() noexcept override { return now; }
    void Pause() noexcept override {
        ++now;
        if (during) during(now);
    }
    std::uint32_t now = 5000;
    std::function<void(std::uint32_t)> during;
};

class Request final : public MenuRequest {
public:
    void Write() noexcept override { ++writes; }
    bool Post(std::uint32_t serial) noexcept override {
        posted.push_back(serial);
        return postable;
    }
    int Take() noexcept override { return answer; }
    int writes = 0;
    bool postable = true;
    int answer = 0;
    std::vector<std::uint32_t> posted;
};

// The owner's hook answering request `serial` with `value` written into `payload`.
bool Answer(MenuMailboxWords& words, std::uint32_t serial, int& payload, int value) {
    if (!(IsAsked(words, serial) || IsTaken(words, serial)) || !BeginAnswer(words, serial)) {
        return false;
    }
    payload = value;
    EndAnswer(words, serial);
    return true;
}

TEST(MenuMailbox, AnsweredRequest) {
    MenuMailboxWords words;
    FakeClock clock;
    Request request;
    clock.during = [&](std::uint32_t) { Answer(words, request.posted.at(0), request.answer, 42); };
    EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request), 42);
    EXPECT_EQ(request.writes, 1);
    EXPECT_EQ(words.claimedAt, 0u) << "given up after the answer";
}

TEST(MenuMailbox, NoAnswerWithinTheTime) {
    MenuMailboxWords words;
    FakeClock clock;
    Request request;
    request.answer = 42;
    EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request), -1);
    EXPECT_LE(clock.now - 5000, kTimeoutMs + 1);
    EXPECT_EQ(words.claimedAt, 0u);
    EXPECT_FALSE(IsAsked(words, request.posted.at(0))) << "taken back";
}

TEST(MenuMailbox, RequestThatCannotBePosted) {
    MenuMailboxWords words;
    FakeClock clock;
    Request request;
    request.postable = false;
    EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request), -1);
    EXPECT_EQ(clock.now, 5000u) << "no wait for a request that never left";
    EXPECT_EQ(words.claimedAt, 0u);
}

// A requester killed while it held the mailbox (the program killed during a menu read) leaves
// its claim; the next one waits no longer than the claim's lease, not for ever.
TEST(MenuMailbox, ClaimOfADeadRequesterLapses) {
    struct ClaimCase {
        const char* what;
        std::uint32_t claimedAgoMs;
        int result;
    } cases[] = {
        {"a claim just made", 0, -1},
        {"a claim older than its lease", kTimeoutMs + 2 * kAnswerWriteGraceMs + 1, 42},
    };
    for (const ClaimCase& c : cases) {
        MenuMailboxWords words;
        FakeClock clock;
        words.claimedAt = clock.now - c.claimedAgoMs;
        words.serial = 9;
        Request request;
        clock.during = [&](std::uint32_t) {
            if (!request.posted.empty()) Answer(words, request.posted[0], request.answer, 42);
        };
        EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request), c.result) << c.what;
    }
}

// A claim given up while the next requester waits for it.
TEST(MenuMailbox, WaitsForTheMailboxToBeFree) {
    MenuMailboxWords words;
    FakeClock clock;
    ASSERT_NE(ClaimMailbox(words, clock.now, kTimeoutMs), 0u);
    Request request;
    clock.during = [&](std::uint32_t now) {
        if (now == 5010) ReleaseMailbox(words);
        if (!request.posted.empty()) Answer(words, request.posted[0], request.answer, 7);
    };
    EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request), 7);
}

// The answer to a request that timed out arrives while the next request waits: it is not
// taken for the next one's, and the next one gets its own.
TEST(MenuMailbox, LateAnswerIsNotTakenForTheNextOne) {
    MenuMailboxWords words;
    FakeClock clock;
    Request first;
    ASSERT_EQ(RunMenuRequest(words, clock, kTimeoutMs, first), -1);
    const std::uint32_t late = first.posted.at(0);
    int payload = 0;
    Request second;
    clock.during = [&](std::uint32_t now) {
        EXPECT_FALSE(Answer(words, late, payload, 666));
        if (now % 10 == 0) Answer(words, second.posted.at(0), second.answer, 2);
    };
    EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, second), 2);
    EXPECT_NE(late, second.posted.at(0));
    EXPECT_EQ(payload, 0);
}

// Time is up while the owner is writing the answer: it is waited for, not cut off.
TEST(MenuMailbox, AnswerBeingWrittenWhenTimeIsUp) {
    MenuMailboxWords words;
    FakeClock clock;
    Request request;
    std::uint32_t begun = 0;
    clock.during = [&](std::uint32_t now) {
        const std::uint32_t serial = request.posted.at(0);
        if (begun == 0 && now - 5000 == kTimeoutMs) {
            ASSERT_TRUE(BeginAnswer(words, serial));
            begun = now;
        }
        if (begun != 0 && now == begun + 20) {
            request.answer = 5;
            EndAnswer(words, serial);
        }
    };
    EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request), 5);
}

// An owner that has taken the request is alive, however slow its menus are to bring up to
// date: it gets the longer time; one that never takes it up, only the short one.
TEST(MenuMailbox, AnOwnerAtWorkOnTheRequestGetsTheLongerTime) {
    constexpr std::uint32_t kTakenTimeoutMs = 1500;
    struct SlowCase {
        const char* what;
        std::optional<std::uint32_t> takenAfterMs, answeredAfterMs;
        int result;
        std::uint32_t givenUpAfterMs;  // at most
    } cases[] = {
        {"taken at once, answered after 1 s", 5, 1000, 42, 1000},
        {"taken late in the short time, answered after 1.4 s", 290, 1400, 42, 1400},
        {"taken, answered only after the longer time", 5, 1700, -1, kTakenTimeoutMs + 1},
        {"never taken", std::nullopt, std::nullopt, -1, kTimeoutMs + 1},
        {"taken after the short time", 400, 450, -1, kTimeoutMs + 1},
    };
    for (const SlowCase& c : cases) {
        MenuMailboxWords words;
        FakeClock clock;
        Request request;
        int payload = 0;
        clock.during = [&](std::uint32_t now) {
            const std::uint32_t serial = request.posted.at(0);
            if (c.takenAfterMs && now - 5000 == *c.takenAfterMs) TakeRequest(words, serial);
            if (c.answeredAfterMs && now - 5000 == *c.answeredAfterMs) {
                request.answer = Answer(words, serial, payload, 42) ? payload : -1;
            }
        };
        EXPECT_EQ(RunMenuRequest(words, clock, kTimeoutMs, request, kTakenTimeoutMs), c.result)
            << c.what;
        EXPECT_LE(clock.now - 5000, c.givenUpAfterMs) << c.what;
        EXPECT_EQ(words.claimedAt, 0u) << c.what;
        EXPECT_FALSE(IsTaken(words, request.posted.at(0))) << c.what << ": taken back";
    }
}

TEST(MenuMailbox, SerialsNeverRepeatTheLastOneNorAreZero) {
    MenuMailboxWords words;
    words.serial = 0x1FFFFFFF;
    const std::uint32_t serial = ClaimMailbox(words, 1, kTimeoutMs);
    EXPECT_EQ(serial, 1u);
    EXPECT_FALSE(IsAsked(words, 0));
    EXPECT_FALSE(BeginAnswer(words, 0));
}

TEST(MenuMailbox, ResetFreesEverything) {
    MenuMailboxWords words;
    const std::uint32_t serial = ClaimMailbox(words, 1, kTimeoutMs);
    PublishRequest(words, serial);
    ResetMailbox(words);
    EXPECT_FALSE(IsAsked(words, serial));
    EXPECT_NE(ClaimMailbox(words, 2, kTimeoutMs), 0u);
}

}  // namespace
}  // namespace qm::test
