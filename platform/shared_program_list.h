#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qm {

// A list of program file names ("game.exe;viewer.exe", CP932) that the program writes and the
// hook in every process reads, in memory they share. A write makes the serial odd while it
// runs and even again, greater than before, so that a reader sees a changed list and never
// takes one half written. Any process of the user can write that memory, and the writer can be
// killed half way: a reader never waits on the serial for longer than a write takes.
class SharedProgramList {
public:
    // The most bytes a list holds, without the terminating zero.
    static constexpr std::size_t kMaxBytes = 1023;
    // A write of kMaxBytes takes a few microseconds; this many looks take longer than that.
    static constexpr int kReadAttempts = 4096;

    // Cut to kMaxBytes. A serial left odd (a writer killed while it wrote, or a stranger's
    // word) is made even here too.
    void Write(std::string_view names) noexcept {
        if (names.size() > kMaxBytes) names = names.substr(0, kMaxBytes);
        const std::uint32_t writing = serial_.load(std::memory_order_relaxed) | 1;
        serial_.store(writing, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        for (std::size_t i = 0; i < names.size(); ++i) {
            bytes_[i].store(names[i], std::memory_order_relaxed);
        }
        bytes_[names.size()].store('\0', std::memory_order_relaxed);
        serial_.store(writing + 1, std::memory_order_release);
    }

    // Copies the list into `out` (kMaxBytes + 1 bytes, NUL-terminated); the serial it read.
    // None (and `out` empty) when no look found it whole: its writer is stopped half way or a
    // stranger keeps the serial odd, and the caller looks again later.
    std::optional<std::uint32_t> Read(char* out) const noexcept {
        for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
            const std::uint32_t before = serial_.load(std::memory_order_acquire);
            if (before % 2 != 0) continue;
            for (std::size_t i = 0; i <= kMaxBytes; ++i) {
                out[i] = bytes_[i].load(std::memory_order_relaxed);
                if (out[i] == '\0') break;
            }
            out[kMaxBytes] = '\0';
            std::atomic_thread_fence(std::memory_order_acquire);
            if (serial_.load(std::memory_order_relaxed) == before) return before;
        }
        out[0] = '\0';
        return std::nullopt;
    }

    std::uint32_t Serial() const noexcept { return serial_.load(std::memory_order_acquire); }

    // An empty list of a new run, whose serial follows `last`, the serial of the run before:
    // a hook that looked at that run's list looks again at this one's.
    void StartAfter(std::uint32_t last) noexcept {
        bytes_[0].store('\0', std::memory_order_relaxed);
        serial_.store((last | 1) + 1, std::memory_order_release);
    }

private:
    std::atomic<std::uint32_t> serial_{0};
    std::array<std::atomic<char>, kMaxBytes + 1> bytes_{};
};

}  // namespace qm
