#pragma once

#include <atomic>
#include <cstdint>

namespace qm {

// The control words of a mailbox through which one process has a menu read inside the process
// that owns it: one request at a time, from any process, answered there by the hook. The
// payload lies beside these words; they say whose turn it is. The words live in memory shared
// by processes that can be killed at any moment, so nothing waits on another for ever: a claim
// lapses after its lease, and an answer counts only for the request that asked for it.
struct MenuMailboxWords {
    std::atomic<std::uint32_t> claimedAt{0};  // 0: free; else when it was claimed (never 0)
    std::atomic<std::uint32_t> serial{0};     // the latest request's serial (never 0)
    std::atomic<std::uint32_t> stage{0};      // that request's serial and stage
};

void ResetMailbox(MenuMailboxWords& words) noexcept;

// The requester's side. Claiming gives the request's serial, or 0 while another requester
// holds the mailbox; a claim further than `leaseMs` from `now` belongs to one that died (or
// was forged) and is taken over.
std::uint32_t ClaimMailbox(MenuMailboxWords& words, std::uint32_t now,
                           std::uint32_t leaseMs) noexcept;
// The payload's request part is written: the answerer may start.
void PublishRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept;
bool IsAnswered(const MenuMailboxWords& words, std::uint32_t serial) noexcept;
// The owner has the request and is at work on it.
bool IsTaken(const MenuMailboxWords& words, std::uint32_t serial) noexcept;
// Takes a request back that has not been answered; false while its answer is being written.
bool WithdrawRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept;
void ReleaseMailbox(MenuMailboxWords& words) noexcept;

// The answerer's side, given the serial that the request's message carried. Asked: the request
// is still wanted (a cheap test before the work). TakeRequest tells the requester that the
// work has begun, which may take long. BeginAnswer gives the sole right to write the payload's
// answer part, EndAnswer hands it to the requester.
bool IsAsked(const MenuMailboxWords& words, std::uint32_t serial) noexcept;
bool TakeRequest(MenuMailboxWords& words, std::uint32_t serial) noexcept;
bool BeginAnswer(MenuMailboxWords& words, std::uint32_t serial) noexcept;
void EndAnswer(MenuMailboxWords& words, std::uint32_t serial) noexcept;

// The time and the waiting of the requester.
class MailboxClock {
public:
    virtual ~MailboxClock() = default;
    virtual std::uint32_t Now() noexcept = 0;
    virtual void Pause() noexcept = 0;  // a millisecond or so
};

// How long a requester waits for an answer that is being written when its time is up.
inline constexpr std::uint32_t kAnswerWriteGraceMs = 100;

// What one request does with its payload.
class MenuRequest {
public:
    virtual ~MenuRequest() = default;
    virtual void Write() noexcept = 0;                     // the request part
    virtual bool Post(std::uint32_t serial) noexcept = 0;  // to the owner; false: not posted
    virtual int Take() noexcept = 0;                       // copies the answer out
};

// One whole request: claims the mailbox, writes and posts the request, waits for the answer and
// takes it out before the mailbox is given up, all within `timeoutMs`, or `takenTimeoutMs` once
// the owner has taken the request (and the grace for an answer being written). The result of
// Take, or -1 when no answer came.
int RunMenuRequest(MenuMailboxWords& words, MailboxClock& clock, std::uint32_t timeoutMs,
                   MenuRequest& request, std::uint32_t takenTimeoutMs = 0) noexcept;

}  // namespace qm
