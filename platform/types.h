#pragma once

#include <cstdint>

namespace qm {

// Handles as the core sees them; 0 is none. Each backend maps its own handles onto these.
using Hwnd = std::uintptr_t;
using Hmenu = std::uintptr_t;
inline constexpr Hwnd kNoWindow = 0;

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const Point&) const = default;
};

// x in the low word, y in the high word, as mouse messages carry a point.
inline std::uint32_t PackPoint(Point p) {
    return static_cast<std::uint16_t>(p.x) |
           (static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.y)) << 16);
}
inline Point UnpackPoint(std::uint32_t packed) {
    return {static_cast<std::int16_t>(packed & 0xFFFF), static_cast<std::int16_t>(packed >> 16)};
}

// Message box styles and answers, with the platform's values.
inline constexpr std::uint32_t kMbOk = 0x0000;
inline constexpr std::uint32_t kMbOkCancel = 0x0001;
inline constexpr std::uint32_t kMbYesNoCancel = 0x0003;
inline constexpr std::uint32_t kMbYesNo = 0x0004;
inline constexpr std::uint32_t kMbIconQuestion = 0x0020;
inline constexpr std::uint32_t kMbIconExclamation = 0x0030;
inline constexpr std::uint32_t kMbIconInformation = 0x0040;

inline constexpr int kIdOk = 1;  // also the exit button's command
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

enum class SystemCursor { kArrow, kWait, kSizeNs };

}  // namespace qm
