#pragma once

#include <cstdint>

#include "store/object.h"

namespace qm {

// The options the user chooses; they live in the settings file, not in the data file.
class COptionData : public CObject {
public:
    std::int16_t m_nMButEmulation = 0;
};

}  // namespace qm
