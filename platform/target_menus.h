#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/types.h"

namespace qm {

// Command identifier -> state bits of that command in a target's menu bar.
using MenuStateTable = std::unordered_map<std::uint16_t, std::uint16_t>;

// Another application's menu bar: the states of its commands, read where the menu lives (depth
// first; the state read last wins for a repeated identifier) after the window has been told,
// as a menu that opens tells it (WM_INITMENU with its menu bar), to bring them up to date.
class TargetMenus {
public:
    virtual ~TargetMenus() = default;
    virtual void CollectMenuStates(Hwnd window, MenuStateTable& table) = 0;
};

}  // namespace qm
