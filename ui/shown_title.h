#pragma once

#include <string>
#include <string_view>

namespace qm {

// A menu title as a menu shows it: each "&" that marks a mnemonic goes, "&&" shows one "&",
// and a tab (before the accelerator's text) is a space. Byte by byte: neither 0x26 nor 0x09 is
// ever part of a CP932 double-byte character.
std::string ShownTitle(std::string_view title);

}  // namespace qm
