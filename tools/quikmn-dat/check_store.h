#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/reg_list.h"
#include "tools/quikmn-dat/byte_vector.h"

namespace qm::tool {

// What `check` says of a file that reads: an error when the program could not save the store
// it holds, warnings where a dump of it would not build back to the same bytes.
struct CheckFindings {
    std::optional<std::string> error;
    std::vector<std::string> warnings;
};

CheckFindings CheckStore(CRegList& store, const Bytes& file);

}  // namespace qm::tool
