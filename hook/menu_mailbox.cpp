#include "hook/menu_mailbox.h"

namespace qm {

namespace {

// A request's stage word: its serial in the high bits, so that no answer to one request can
// be mistaken for the answer to another.
enum : std::uint32_t { kAsked = 1, kAnswering = 2, kAnswered = 3 };
constexpr std::uint32_t kSerialMask = 0x3FFFFFFF;

std::uint32_t Stage(std::uint32_t serial, std::uint32_t stage) { return serial << 2 | stage; }

bool Advance(MenuMailboxWords& words, std::uint32_t serial, std::uint32_t from, std::uint32_t to) {
    std::uint32_t expected = Stage(serial, from);
    return words.m_nStage.compare_exchange_strong(expected, to);
}

}  // namespace

void ResetMailbox(MenuMailboxWords& words) noexcept {
    words.m_nClaimedAt = 0;
    words.m_nSerial = 0;
    words.m_nStage = 0;
}

std::uint32_t ClaimMailbox(MenuMailboxWords& words, std::uint32_t now,
                           std::uint32_t leaseMs) noexcept {
    std::uint32_t claimed = words.m_nClaimedAt.load();
    if (claimed != 0 && now - claimed <= leaseMs) return 0;
    if (!words.m_nClaimedAt.compare_exchange_strong(claimed, now | 1)) return 0;
    std::uint32_t serial = (words.m_nSerial.load() + 1) & kSerialMask;
    if (serial == 0) serial = 1;
    words.m_nSerial.store(serial);
    words.m_nStage.store(0);
    return serial;
}

void PublishRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    words.m_nStage.store(Stage(serial, kAsked));
}

bool IsAnswered(const MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return words.m_nStage.load() == Stage(serial, kAnswered);
}

bool WithdrawRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return Advance(words, serial, kAsked, 0);
}

void ReleaseMailbox(MenuMailboxWords& words) noexcept { words.m_nClaimedAt.store(0); }

bool IsAsked(const MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return serial != 0 && words.m_nStage.load() == Stage(serial, kAsked);
}

bool BeginAnswer(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    return serial != 0 && Advance(words, serial, kAsked, Stage(serial, kAnswering));
}

void EndAnswer(MenuMailboxWords& words, std::uint32_t serial) noexcept {
    Advance(words, serial, kAnswering, Stage(serial, kAnswered));
}

int RunMenuRequest(MenuMailboxWords& words, MailboxClock& clock, std::uint32_t timeoutMs,
                   MenuRequest& request) noexcept {
    const std::uint32_t start = clock.Now();
    const std::uint32_t lease = timeoutMs + 2 * kAnswerWriteGraceMs;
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
        while (!(answered = IsAnswered(words, serial)) && !late(timeoutMs)) clock.Pause();
        if (!answered && !WithdrawRequest(words, serial)) {
            while (!(answered = IsAnswered(words, serial)) &&
                   !late(timeoutMs + kAnswerWriteGraceMs)) {
                clock.Pause();
            }
        }
    }
    const int result = answered ? request.Take() : -1;
    ReleaseMailbox(words);
    return result;
}

}  // namespace qm
