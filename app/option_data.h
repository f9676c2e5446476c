#pragma once

#include <cstdint>
#include <string>

#include "store/object.h"

namespace qm {

// The options the user chooses; they live in the settings file, not in the data file.
class COptionData : public CObject {
public:
    std::int16_t m_nMButEmulation = 0;
    // ExcludePrograms: names separated by ';'.
    std::string m_strExcludePrograms;
    // Written back at the end only when the run changed it: a file without the key keeps
    // none.
    bool m_bExcludeProgramsChanged = false;
};

}  // namespace qm
