#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace qm {

inline constexpr std::uint32_t kHelpQuit = 2;
inline constexpr std::uint32_t kHelpIndex = 3;

// The help viewer: kHelpIndex shows the index topic of a help file, kHelpQuit tells it that
// `owner` no longer needs the file. It reports a file it cannot show in its own window.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual bool WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                         std::uintptr_t data) = 0;
};

}  // namespace qm
