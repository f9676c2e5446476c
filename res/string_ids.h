/*
 * Makes an enumerator of each string entry, leaving its text out.
 */
#pragma once

#include <cstdint>

namespace qm {

enum StringId : std::uint16_t {
#define QM_STRING(id, name, text) name = id,
#include "res/strings.inc"
#undef QM_STRING
};

}  // namespace qm
