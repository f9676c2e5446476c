/*
 * Recognises and compares program file names in code page 932 text. SameProgramFile does the
 * comparing for both the extension check and the search in a list, while WholeNamesWithin shortens
 * such a list without cutting a name. A trail byte can have the value of a letter or a backslash,
 * so names are stepped by characters.
 */
#include "text/program_names.h"

#include <algorithm>

#include "text/cp932_chars.h"

namespace qm {

bool IsProgramFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".EXE";
    if (name.size() <= kExtension.size()) return false;
    const std::size_t dot = name.size() - kExtension.size();
    // In "\x81.exe" the lead byte takes the dot as its second half, so that name does not count.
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
        // x and y are the same lead byte here, since folding changes only letters. The second
        // halves must match exactly: 0x41 and 0x61 make different characters.
        if (IsCp932LeadByte(x) && pos + 1 < a.size()) {
            ++pos;
            if (a[pos] != b[pos]) return false;
        }
    }
    return true;
}

bool ProgramListHas(std::string_view list, std::string_view programFile) {
    if (programFile.empty()) return false;
    // ';' and ' ' are never trail bytes of CP932 characters.
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        std::string_view name = list.substr(0, end);
        list.remove_prefix(std::min(end + 1, list.size()));
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        if (SameProgramFile(name, programFile)) return true;
    }
    return false;
}

std::string_view WholeNamesWithin(std::string_view list, std::size_t maxBytes) {
    // "a.exe;b.exe" cut at 5 or at 8 bytes gives "a.exe", and at 4 nothing, as no name fits.
    if (list.size() <= maxBytes) return list;
    // A name that ends exactly at the cut is whole when the next byte is its ';'.
    const std::size_t end = list[maxBytes] == ';' ? maxBytes : list.substr(0, maxBytes).rfind(';');
    return end == std::string_view::npos ? std::string_view() : list.substr(0, end);
}

}  // namespace qm
