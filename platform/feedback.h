#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace qm {

inline constexpr std::uint32_t kHelpQuit = 2;
inline constexpr std::uint32_t kHelpIndex = 3;

// What the program tells the user outside its own windows: boxes, beeps and the help.
class Feedback {
public:
    virtual ~Feedback() = default;
    virtual int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                           std::uint32_t style) = 0;
    virtual void MessageBeep(std::uint32_t type) = 0;
    // The help viewer: kHelpIndex shows the index topic of a help file, kHelpQuit tells it that
    // `owner` no longer needs the file. It reports a file it cannot show in its own window.
    virtual bool WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                         std::uintptr_t data) = 0;
};

}  // namespace qm
