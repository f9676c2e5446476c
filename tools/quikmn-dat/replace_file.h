#pragma once

#include <string>

#include "tools/quikmn-dat/byte_vector.h"

namespace qm::tool {

// Makes `out` hold exactly `bytes`, or leaves it as it was: the bytes are written to a file of
// a name of its own beside it (mkstemp), flushed to the disk and renamed over it. A replaced
// file keeps its permissions; a new one gets those of any new file. Throws std::runtime_error.
void ReplaceFileWith(const std::string& out, const Bytes& bytes);

}  // namespace qm::tool
