// A menu read's answer and the mailbox's words as a stranger may have written them: the
// requester copies no more than its room, and its wait ends within its bound, whatever the
// words say.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_bytes.h"
#include "hook/menu_answer.h"
#include "hook/menu_mailbox.h"

namespace {

// A stranger writing the mailbox's words at every pause of the requester.
class ForgingClock final : public qm::MailboxClock {
public:
    ForgingClock(qm::MenuMailboxWords& words, FuzzBytes& bytes) : words_(words), bytes_(bytes) {}
    std::uint32_t Now() noexcept override { return now_; }
    void Pause() noexcept override {
        ++now_;
        ++pauses;
        switch (bytes_.Take<std::uint8_t>() % 4) {
            case 0: words_.stage = bytes_.Take<std::uint32_t>(); break;
            case 1: words_.claimedAt = bytes_.Take<std::uint32_t>(); break;
            case 2: words_.serial = bytes_.Take<std::uint32_t>(); break;
            default: break;
        }
    }
    std::uint32_t pauses = 0;

private:
    qm::MenuMailboxWords& words_;
    FuzzBytes& bytes_;
    std::uint32_t now_ = 0x7FFFFF00;  // the clock wraps during the wait
};

class TitleRequest final : public qm::MenuRequest {
public:
    TitleRequest(qm::MenuAnswer& answer, FuzzBytes& bytes, int capacity)
        : answer_(answer), bytes_(bytes), out_(static_cast<std::size_t>(capacity)) {}
    void Write() noexcept override {}
    bool Post(std::uint32_t) noexcept override { return true; }
    int Take() noexcept override {
        answer_.count = bytes_.Take<std::int32_t>();
        return qm::TakeTitle(answer_, out_.data(), static_cast<int>(out_.size()));
    }

private:
    qm::MenuAnswer& answer_;
    FuzzBytes& bytes_;
    std::vector<char16_t> out_;  // exactly the room, so that the sanitizer sees a step past it
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    static const std::unique_ptr<qm::MenuAnswer> answer = std::make_unique<qm::MenuAnswer>();
    answer->count = bytes.Take<std::int32_t>();
    for (char16_t& unit : answer->title) unit = bytes.Take<char16_t>();
    const int room = bytes.Take<std::uint8_t>() % 80;
    std::vector<qm::MenuStatePair> states(static_cast<std::size_t>(room));
    const int taken = qm::TakeStates(*answer, states.data(), room);
    if (taken < 0 || taken > room) __builtin_trap();

    qm::MenuMailboxWords words;
    words.claimedAt = bytes.Take<std::uint32_t>();
    words.serial = bytes.Take<std::uint32_t>();
    words.stage = bytes.Take<std::uint32_t>();
    ForgingClock clock(words, bytes);
    const std::uint32_t timeout = bytes.Take<std::uint8_t>();
    const std::uint32_t takenTimeout = bytes.Take<std::uint8_t>();
    TitleRequest request(*answer, bytes, 1 + bytes.Take<std::uint8_t>() % 70);
    const int length = qm::RunMenuRequest(words, clock, timeout, request, takenTimeout);
    if (length < -1 || length >= qm::kMenuTitleChars) __builtin_trap();
    // However the words are forged, the wait ends within its bounds: the claim within the
    // timeout, the answer within the longer timeout and the grace for an answer being written.
    const std::uint32_t bound =
        2 * std::max(timeout, takenTimeout) + 2 * qm::kAnswerWriteGraceMs + 4;
    if (clock.pauses > bound) __builtin_trap();
    return 0;
}
