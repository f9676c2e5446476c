#pragma once

#include <string_view>

#include "platform/feedback.h"

namespace qm {

// A part of the settings that the settings file did not take.
enum class SettingsPart : unsigned {
    kWindowPlace = 1u << 0,
    kEmulation = 1u << 1,
    kExcludedPrograms = 1u << 2,
    kLastApp = 1u << 3,
};

// The parts a run could not write, told once in one box: the file and each part not kept (a
// folder a normal user cannot write, such as one under Program Files, refuses them all).
class UnkeptSettings {
public:
    void Note(SettingsPart part) { parts_ |= static_cast<unsigned>(part); }
    void Tell(Feedback& feedback, Hwnd owner, std::string_view fileName);

private:
    unsigned parts_ = 0;
    bool told_ = false;
};

}  // namespace qm
