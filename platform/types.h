#pragma once

#include <cstdint>

namespace qm {

// A window handle as the core sees it; 0 is no window. Each backend maps its own handles.
using Hwnd = std::uintptr_t;
inline constexpr Hwnd kNoWindow = 0;

// Message box styles and answers, with the platform's values.
inline constexpr std::uint32_t kMbOk = 0x0000;
inline constexpr std::uint32_t kMbOkCancel = 0x0001;
inline constexpr std::uint32_t kMbYesNoCancel = 0x0003;
inline constexpr std::uint32_t kMbIconQuestion = 0x0020;
inline constexpr std::uint32_t kMbIconExclamation = 0x0030;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

enum class SystemCursor { kArrow, kWait };

}  // namespace qm
