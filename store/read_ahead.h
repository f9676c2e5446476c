#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qm {

// What a file has read ahead of its reader into a buffer, handed out as it is asked for: the
// archive asks for 512 bytes at a time, and a system call for each would cost far more than a
// copy. `fill(to, size)` reads at most `size` bytes and returns how many, 0 only at the end.
class ReadAhead {
public:
    template <class Fill>
    std::size_t Read(std::uint8_t* data, std::size_t size, std::uint8_t* buffer,
                     std::size_t capacity, Fill fill) {
        if (next_ == held_) {
            // A request as large as the buffer goes to the file at once, into the caller's
            // memory, as the C library's stream takes it.
            if (size >= capacity) return fill(data, size);
            next_ = 0;
            held_ = 0;
            held_ = fill(buffer, capacity);
        }
        const std::size_t got = std::min(size, held_ - next_);
        std::memcpy(data, buffer + next_, got);
        next_ += got;
        return got;
    }

private:
    std::size_t held_ = 0;  // bytes in the buffer
    std::size_t next_ = 0;  // the first of them not yet handed out
};

}  // namespace qm
