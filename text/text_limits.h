#pragma once

#include <cstddef>

namespace qm {

// Captions, titles and names are read into 64-byte buffers: at most 63 bytes of each count.
inline constexpr std::size_t kMaxTextBytes = 63;

}  // namespace qm
