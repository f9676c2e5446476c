/*
 * Recognises and compares program file names in CP932, stepping by whole characters so that the
 * second byte of a pair is not taken for a separator or a letter.
 */
#include "store/program_names.h"

#include "platform/cp932_chars.h"

namespace qm {

bool IsProgramFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".EXE";
    if (name.size() <= kExtension.size()) return false;
    // For "A.EXE" this is 5 - 4 = 1; the walk must land there, not step over it as a second byte.
    const std::size_t dot = name.size() - kExtension.size();
    bool dotStartsCharacter = false;
    for (std::size_t pos = 0; pos < name.size(); pos = Cp932Next(name, pos)) {
        const char byte = name[pos];
        if (byte == '\\' || byte == '/' || byte == ':') return false;
        if (pos == dot) dotStartsCharacter = true;
    }
    return dotStartsCharacter && SameProgramFile(name.substr(dot), kExtension);
}

bool SameProgramFile(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t pos = 0; pos < a.size(); ++pos) {
        const auto x = static_cast<unsigned char>(a[pos]);
        const auto y = static_cast<unsigned char>(b[pos]);
        if (FoldedFileNameByte(x) != FoldedFileNameByte(y)) return false;
        if (IsCp932LeadByte(x) && pos + 1 < a.size()) {
            ++pos;
            // Second bytes can have the values of letters, so folding them would make different
            // characters equal.
            if (a[pos] != b[pos]) return false;
        }
    }
    return true;
}

}  // namespace qm
