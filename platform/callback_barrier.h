#pragma once

#include <cstdint>
#include <new>

#include "platform/messages.h"

namespace qm {

// Posted to the main window by a callback from the system that stopped an exception: wParam 1
// when it was for memory. The main window tells the user; what the callback was doing is left
// undone.
inline constexpr std::uint32_t kUmCallbackFailed = kWmUser + 6;

// Runs a callback's body for the system. Between the callback and any handler of the program
// lie the system's own frames, and unwinding through them ends the program or leaves the
// system's state half changed: an exception stops here, `told` hears whether it was for memory,
// and the callback answers `fallback`, as for a message it left alone.
template <class Result, class Told, class Body>
Result BehindBarrier(Result fallback, Told&& told, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        told(true);
    } catch (...) {
        told(false);
    }
    return fallback;
}

}  // namespace qm
