#pragma once

#include <cstdint>
#include <cstring>

namespace qm::test {

// Writes a word as another process does into the section: straight into the bytes, whatever
// the owner's rules for it.
template <class Word>
void Forge(void* at, Word value) {
    std::memcpy(at, &value, sizeof value);
}

}  // namespace qm::test
