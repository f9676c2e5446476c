#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/reg_list.h"

namespace qm {

// What the registration dialog proposes from a caught caption and menu title: the split point
// of each, the end of the part that a register button takes.

// Before the title's last "(" (where a mnemonic or accelerator note begins), or -1 for the
// whole title. Byte by byte: 0x28 is never part of a CP932 double-byte character.
std::int16_t TitleSplitPoint(std::string_view title);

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
// before the program file, as the popup looks them up), else the caption, unless it has
// characters outside CP932 and the program file is known.
enum class NameProposal { kCaption, kProgramFile };
NameProposal ChooseNameProposal(const CRegList& store, const CaughtWindow& caught);

}  // namespace qm
