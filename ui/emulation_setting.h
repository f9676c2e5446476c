#pragma once

#include <cstdint>

namespace qm {

// The middle-button emulation mode of the run, as the options dialog reads and sets it. The
// application object keeps it, with the hook's shared word.
class EmulationSetting {
public:
    virtual ~EmulationSetting() = default;
    virtual std::int16_t EmulationMode() const = 0;
    // In force at once, in the hook too.
    virtual void SetEmulationMode(std::int16_t mode) = 0;
};

}  // namespace qm
