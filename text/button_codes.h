#pragma once

#include <cstdint>

namespace qm {

// Which button a list belongs to; also the control identifiers of the main window's lists.
inline constexpr std::uint16_t kMiddleButton = 11;
inline constexpr std::uint16_t kRightButton = 12;

}  // namespace qm
