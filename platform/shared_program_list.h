#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm {

// A list of program file names ("game.exe;viewer.exe", CP932) that the program writes and the
// hook in every process reads, in memory they share. A write makes the serial odd while it
// runs and even again, one more than before, so that a reader sees a changed list and never
// takes one half written.
class SharedProgramList {
public:
    // The most bytes a list holds, without the terminating zero.
    static constexpr std::size_t kMaxBytes = 1023;

    // Cut to kMaxBytes.
    void Write(std::string_view names) noexcept {
        if (names.size() > kMaxBytes) names = names.substr(0, kMaxBytes);
        const std::uint32_t serial = serial_.load(std::memory_order_relaxed);
        serial_.store(serial + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        for (std::size_t i = 0; i < names.size(); ++i) {
            bytes_[i].store(names[i], std::memory_order_relaxed);
        }
        bytes_[names.size()].store('\0', std::memory_order_relaxed);
        serial_.store(serial + 2, std::memory_order_release);
    }

    // Copies the list into `out` (kMaxBytes + 1 bytes, NUL-terminated); the serial it read.
    std::uint32_t Read(char* out) const noexcept {
        for (;;) {
            const std::uint32_t before = serial_.load(std::memory_order_acquire);
            if (before % 2 == 0) {
                for (std::size_t i = 0; i <= kMaxBytes; ++i) {
                    out[i] = bytes_[i].load(std::memory_order_relaxed);
                    if (out[i] == '\0') break;
                }
                out[kMaxBytes] = '\0';
                std::atomic_thread_fence(std::memory_order_acquire);
                if (serial_.load(std::memory_order_relaxed) == before) return before;
            }
        }
    }

    std::uint32_t Serial() const noexcept { return serial_.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint32_t> serial_{0};
    std::array<std::atomic<char>, kMaxBytes + 1> bytes_{};
};

}  // namespace qm
