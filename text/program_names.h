#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// A registration named like a program file ("notepad.exe") stands for every top-level window
// of that program's processes. Such a name ends in ".exe" in any case and holds no '\', '/'
// or ':', stepped as CP932 (0x5C can be a trail byte).
bool IsProgramFileName(std::string_view name);

// A byte of a program file name as Windows compares file names: ASCII letters in one case.
// Only for bytes that begin a character; a trail byte is compared as it is.
inline unsigned char FoldedFileNameByte(unsigned char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Equal as file names: without regard to the case of ASCII letters.
bool SameProgramFile(std::string_view a, std::string_view b);

// Whether `programFile` is one of the names of `list`, which are separated by ';' and may
// have spaces around them ("game.exe; viewer.exe"). An empty program file is in no list.
bool ProgramListHas(std::string_view list, std::string_view programFile);

// The names of `list` that lie wholly within its first `maxBytes` bytes: the list cut before
// the ';' that ends the last of them.
std::string_view WholeNamesWithin(std::string_view list, std::size_t maxBytes);

}  // namespace qm
