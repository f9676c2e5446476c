#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace qm {

// One key going down or up, by its virtual-key code (left and right modifiers apart).
struct KeyEvent {
    std::uint16_t key = 0;
    bool up = false;
    bool operator==(const KeyEvent&) const = default;
};

// Keys pressed as if by the user, for another application.
class KeyInput {
public:
    virtual ~KeyInput() = default;
    // The modifier keys held now, each by its left or right code.
    virtual std::vector<std::uint16_t> HeldModifierKeys() = 0;
    // Gives `window`'s top-level window the foreground, then sends the events in order, as
    // input; false when the system took none of them.
    virtual bool SendKeys(Hwnd window, std::span<const KeyEvent> events) = 0;
};

}  // namespace qm
