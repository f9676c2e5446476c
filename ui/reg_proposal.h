#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/reg_list.h"

namespace qm {

// What the registration dialog proposes from a caught caption and menu title: the split point
// of each, the end of the part that a register button takes.

// Before the last "(" (where a mnemonic note begins) of the part before the first tab (the
// accelerator's text follows it), else before that tab, or -1 for the whole title. Byte by
// byte: neither 0x28 nor 0x09 is ever part of a CP932 double-byte character.
std::int16_t TitleSplitPoint(std::string_view title);

// True when the caption has the separator that puts a document's name before the program's
// ("a.txt - Editor"): its leading part then changes with the document.
bool CaptionNamesADocument(std::string_view caption);

// The end of the caption's leading run of ASCII letters and digits, spaces, half-width
// katakana letters and double-byte characters: the part of the caption that names the program.
std::int16_t NameLikeRunEnd(std::string_view caption);

// The application split point after the main window's selection changed while the dialog is
// open: the registered name's length when the edit begins with it, the name-like run (a
// program file name whole) when no registration is selected, and both edits emptied when the
// edit belongs to another name.
struct AppSplitProposal {
    bool clearEdits = false;
    std::int16_t end = 0;
    bool operator==(const AppSplitProposal&) const = default;
};
AppSplitProposal ProposeAppSplit(std::string_view appText, std::string_view selectedName,
                                 int nameLength, bool matched);

// The window a command was caught in, as the registration dialog names it.
struct CaughtWindow {
    std::string caption;
    bool captionIsCp932 = true;  // false: "?" stands for characters CP932 has no code for
    std::string programFile;     // empty when it could not be read
};

// Which of the two names is proposed first: the one a registration already has (the caption
// before the program file, as the popup looks them up), else the caption when its leading part
// names the program (not a document, not nothing, only CP932), else the program file if known.
enum class NameProposal { kCaption, kProgramFile };
NameProposal ChooseNameProposal(const CRegList& store, const CaughtWindow& caught);

}  // namespace qm
