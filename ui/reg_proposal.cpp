#include "ui/reg_proposal.h"

#include <algorithm>

#include "text/program_names.h"
#include "ui/cp932_steps.h"

namespace qm {

namespace {

bool IsNameLikeSingleByte(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == ' ' || (byte >= 0xA6 && byte <= 0xDF);
}

std::string_view Leading(std::string_view text, int length) {
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(length)));
}

}  // namespace

std::int16_t TitleSplitPoint(std::string_view title) {
    const std::size_t tab = title.find('\t');
    const std::size_t paren = title.substr(0, tab).rfind('(');
    if (paren != std::string_view::npos) return static_cast<std::int16_t>(paren);
    return tab == std::string_view::npos ? std::int16_t{-1} : static_cast<std::int16_t>(tab);
}

bool CaptionNamesADocument(std::string_view caption) {
    // " - ", " ― ", " － ": the spaces are single bytes, so each is found byte by byte.
    for (const std::string_view separator : {" - ", " \x81\x5C ", " \x81\x7C "}) {
        if (caption.find(separator) != std::string_view::npos) return true;
    }
    return false;
}

std::int16_t NameLikeRunEnd(std::string_view caption) {
    const auto len = static_cast<std::int16_t>(caption.size());
    std::int16_t pos = 0;
    while (pos < len) {
        // A step longer than one byte is passed whole, so the second byte of a double-byte
        // character is never tested as a letter. "Foo 2 - Bar" stops at 6, the hyphen, with the
        // space before it included.
        const std::int16_t next = NextCharPos(pos, caption);
        const bool singleByte = next - pos == 1;
        if (singleByte && !IsNameLikeSingleByte(static_cast<unsigned char>(caption[pos]))) break;
        pos = next;
    }
    return pos;
}

AppSplitProposal ProposeAppSplit(std::string_view appText, std::string_view selectedName,
                                 int nameLength, bool matched) {
    if (!matched) {
        // A program file is a name as it stands: its dot would end the run.
        if (IsProgramFileName(appText)) return {false, static_cast<std::int16_t>(appText.size())};
        return {false, NameLikeRunEnd(appText)};
    }
    // An edit shorter than the name compares unequal: "No" against "Note" with length 4 clears the
    // edits, while "Note - a" gives 4.
    if (Leading(appText, nameLength) != Leading(selectedName, nameLength)) return {true, 0};
    return {false, static_cast<std::int16_t>(nameLength)};
}

NameProposal ChooseNameProposal(const CRegList& store, const CaughtWindow& caught) {
    if (caught.programFile.empty()) return NameProposal::kCaption;
    int length = 0;
    int index = 0;
    if (store.FindAppForCaption(caught.caption, length, index)) return NameProposal::kCaption;
    if (store.FindAppForProgram(caught.programFile, index)) return NameProposal::kProgramFile;
    if (!caught.captionIsCp932 || NameLikeRunEnd(caught.caption) == 0 ||
        CaptionNamesADocument(caught.caption)) {
        return NameProposal::kProgramFile;
    }
    return NameProposal::kCaption;
}

}  // namespace qm
