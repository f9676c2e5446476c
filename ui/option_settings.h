#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The options of the run, as the options dialog reads and sets them: the middle-button
// emulation mode and the programs that are never hooked. The application object keeps them,
// with the hook's shared words, and writes them to the settings file.
class OptionSettings {
public:
    virtual ~OptionSettings() = default;
    virtual std::int16_t EmulationMode() const = 0;
    // In force at once, in the hook too.
    virtual void SetEmulationMode(std::int16_t mode) = 0;
    // Program file names separated by ';' ("game.exe;viewer.exe"), compared without case.
    virtual std::string ExcludedPrograms() const = 0;
    // In force at once: the hook stays out of their processes from now on.
    virtual void SetExcludedPrograms(std::string_view names) = 0;
};

}  // namespace qm
