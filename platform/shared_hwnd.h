#pragma once

#include <atomic>
#include <cstdint>

#include "platform/types.h"

namespace qm {

// A window handle in memory that 32-bit and 64-bit processes share. Window handles carry 32
// significant bits on Win32 (a 64-bit process sees them sign-extended), so the word is 32 bits
// wide in both and the layout around it does not depend on the process.
class SharedHwnd {
public:
    constexpr explicit SharedHwnd(Hwnd window = kNoWindow) noexcept : word_(Narrow(window)) {}

    Hwnd load() const noexcept { return Widen(word_.load()); }
    void store(Hwnd window) noexcept { word_.store(Narrow(window)); }
    Hwnd exchange(Hwnd window) noexcept { return Widen(word_.exchange(Narrow(window))); }
    bool compare_exchange_strong(Hwnd& expected, Hwnd desired) noexcept {
        std::uint32_t word = Narrow(expected);
        if (word_.compare_exchange_strong(word, Narrow(desired))) return true;
        expected = Widen(word);
        return false;
    }
    SharedHwnd& operator=(Hwnd window) noexcept {
        store(window);
        return *this;
    }
    operator Hwnd() const noexcept { return load(); }

private:
    static constexpr std::uint32_t Narrow(Hwnd window) noexcept {
        return static_cast<std::uint32_t>(window);
    }
    static constexpr Hwnd Widen(std::uint32_t word) noexcept {
        return static_cast<Hwnd>(static_cast<std::intptr_t>(static_cast<std::int32_t>(word)));
    }

    std::atomic<std::uint32_t> word_;
};

static_assert(sizeof(SharedHwnd) == 4 && std::atomic<std::uint32_t>::is_always_lock_free);

}  // namespace qm
