#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace qm {

// Another application's menu titles, read where the menu lives.
class MenuTitles {
public:
    virtual ~MenuTitles() = default;
    // The text of the entry that bears command `id` in `window`'s menu bar or in any of its
    // drop-downs (searched by command, not by position), exactly as the menu holds it, mnemonic
    // marks and accelerator text included: at most `maxBytes` bytes, never half a character.
    // Empty when the window has no menu bar or no entry bears the identifier.
    virtual std::string GetMenuString(Hwnd window, std::uint16_t id, std::size_t maxBytes) = 0;
};

}  // namespace qm
