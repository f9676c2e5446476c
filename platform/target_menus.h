#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/types.h"

namespace qm {

// Command identifier -> state bits of that command in a target's menu bar.
using MenuStateTable = std::unordered_map<std::uint16_t, std::uint16_t>;

// Another application's menu bar, read where the menu lives.
class TargetMenus {
public:
    virtual ~TargetMenus() = default;
    // The states of its commands (depth first; the state read last wins for a repeated
    // identifier) after the window has been told, as a menu that opens tells it (WM_INITMENU
    // with its menu bar), to bring them up to date.
    // False when the states are not known: the application did not answer in time.
    virtual bool CollectMenuStates(Hwnd window, MenuStateTable& table) = 0;
    // The text of the entry that bears command `id` in `window`'s menu bar or in any of its
    // drop-downs (searched by command, not by position), exactly as the menu holds it, mnemonic
    // marks and accelerator text included: at most `maxBytes` bytes, never half a character.
    // Empty when the window has no menu bar or no entry bears the identifier.
    virtual std::string GetMenuString(Hwnd window, std::uint16_t id, std::size_t maxBytes) = 0;
    // Whether the top-level window has a menu bar at all (many of today's applications have
    // none, and so nothing to capture).
    virtual bool HasMenuBar(Hwnd topLevel) = 0;
};

}  // namespace qm
