#include "hook/menu_mailbox.h"

#include <algorithm>

namespace qm {

namespace {

// A request's stage word: its serial in the high bits, so that no answer to one request can
// be mistaken for the answer to another.
enum : std::uint32_t { kAsked = 1, kAnswering = 2, kAnswered = 3, kTaken = 4 };
constexpr std::uint32_t kSerialMask = 0x1FFFFFFF;

// The stage takes the low three bits, which leaves 29 for the serial: serial 5 answered is 5 << 3
// | 3 = 43. No stage is 0, so a word of 0 matches no request.
std::uint32_t Stage(std::uint32_t serial, std::uint32_t stage) { return serial << 3 | stage; }

bool Advance(MenuMailboxWords& words, std::uint32_t serial, std::uint32_t from, std::uint32_t to) {
    std::uint32_t expected = Stage(serial, from);
    return words.stage.compare_exchange_strong(expected, to);
}

}  // namespace

void ResetMailbox(MenuMailboxWords& words) noexcept {
    // The serial goes on: an answer still on its way from the last run's request is never
    // taken for this run's.
    words.claimedAt = 0;
    words.stage = 0;
}

std::uint32_t ClaimMailbox(MenuMailboxWords& words, std::uint32_t now,
                           std::uint32_t leaseMs) noexcept {
    std::uint32_t claimed = words.claimedAt.load();
    // A claim stamped a little after `now` is as fresh: its requester read the clock later.
    if (claimed != 0 && (now - claimed <= leaseMs || claimed - now <= leaseMs)) return 0;
    if (!words.claimedAt.compare_exchange_strong(claimed, now | 1)) return 0;
    std::uint32_t serial = (words.serial.load() + 1) & kSerialMask;
    if (serial == 0) serial = 1;
    words.serial.store(serial);
    words.stage.store(0);
    return serial;
}

void PublishRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    words.stage.store(Stage(serial, kAsked));
}

bool IsAnswered(const MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return words.stage.load() == Stage(serial, kAnswered);
}

bool IsTaken(const MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return words.stage.load() == Stage(serial, kTaken);
}

bool WithdrawRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    // Asked comes first because stages only move forward: a request taken between the two tries is
    // still caught by the second. BeginAnswer needs the same order.
    return Advance(words, serial, kAsked, 0) || Advance(words, serial, kTaken, 0);
}

void ReleaseMailbox(MenuMailboxWords& words) noexcept { words.claimedAt.store(0); }

bool IsAsked(const MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return serial != 0 && words.stage.load() == Stage(serial, kAsked);
}

bool TakeRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return serial != 0 && Advance(words, serial, kAsked, Stage(serial, kTaken));
}

bool BeginAnswer(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return serial != 0 && (Advance(words, serial, kAsked, Stage(serial, kAnswering)) ||
                           Advance(words, serial, kTaken, Stage(serial, kAnswering)));
}

void EndAnswer(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    Advance(words, serial, kAnswering, Stage(serial, kAnswered));
}

int RunMenuRequest(MenuMailboxWords& words, MailboxClock& clock, std::uint32_t timeoutMs,
                   MenuRequest& request, std::uint32_t takenTimeoutMs) noexcept {
    const std::uint32_t start = clock.Now();
    takenTimeoutMs = std::max(takenTimeoutMs, timeoutMs);
    // Each requester judges the others' claims by its own lease, so all should use the same
    // timeouts. With 200 and 1000 the lease is 1200.
    const std::uint32_t lease = takenTimeoutMs + 2 * kAnswerWriteGraceMs;
    auto late = [&](std::uint32_t limit) { return clock.Now() - start > limit; };
    std::uint32_t serial = 0;
    while ((serial = ClaimMailbox(words, clock.Now(), lease)) == 0) {
        if (late(timeoutMs)) return -1;
        clock.Pause();
    }
    request.Write();
    PublishRequest(words, serial);
    bool answered = false;
    if (request.Post(serial)) {
        // An owner that has taken the request is alive and at work on it: it gets the longer
        // time.
        auto limit = [&] { return IsTaken(words, serial) ? takenTimeoutMs : timeoutMs; };
        while (!(answered = IsAnswered(words, serial)) && !late(limit())) clock.Pause();
        const std::uint32_t given = limit();
        // Once the withdrawal succeeds, BeginAnswer fails for this serial, so an owner that comes
        // late leaves the payload alone.
        if (!answered && !WithdrawRequest(words, serial)) {
            while (!(answered = IsAnswered(words, serial)) && !late(given + kAnswerWriteGraceMs)) {
                clock.Pause();
            }
        }
    }
    const int result = answered ? request.Take() : -1;
    ReleaseMailbox(words);
    return result;
}

}  // namespace qm
