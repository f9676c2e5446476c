/*
 * Finds and changes one key in the text of an INI-style profile held in memory. Both public
 * functions walk the lines that SplitLines yields and track whether the current one lies in the
 * wanted section. Those lines are views and offsets into the caller's text, so they go stale as
 * soon as it changes, and each call splits the text again.
 */
#include "profile/profile_text.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

constexpr std::string_view kNewline = "\r\n";

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// One line of a profile file, as the reader sees it.
struct Line {
    std::string_view text;  // without its line ending
    std::size_t end;        // offset just past its line ending
    std::optional<std::string_view> section;
    std::optional<std::string_view> key;
    std::string_view value;
};

std::vector<Line> SplitLines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t newline = file.find('\n', start);
        // With "a=1\r\n" at offset 0 the newline is at 4 and the end at 5; the text is first
        // "a=1\r", then "a=1" once trimmed.
        const std::size_t end = newline == std::string_view::npos ? file.size() : newline + 1;
        Line line{
            Trim(file.substr(start, end - start - (newline == std::string_view::npos ? 0 : 1))),
            end,
            std::nullopt,
            std::nullopt,
            {}};
        if (!line.text.empty() && line.text.front() == '[') {
            const std::size_t close = line.text.find(']');
            line.section =
                Trim(line.text.substr(1, close == std::string_view::npos ? close : close - 1));
        } else if (const std::size_t equals = line.text.find('=');
                   equals != 0 && equals != std::string_view::npos) {
            line.key = Trim(line.text.substr(0, equals));
            line.value = Trim(line.text.substr(equals + 1));
        }
        lines.push_back(line);
        start = end;
    }
    return lines;
}

}  // namespace

// The result points into `file` and holds only while that text is unchanged. A key with nothing
// after "=" gives an empty view, not nullopt.
std::optional<std::string_view> ProfileValue(std::string_view file, std::string_view section,
                                             std::string_view key) {
    bool inSection = false;
    for (const Line& line : SplitLines(file)) {
        if (line.section) {
            inSection = SameName(*line.section, section);
        } else if (inSection && line.key && SameName(*line.key, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

void SetProfileValue(std::string& file, std::string_view section, std::string_view key,
                     std::string_view value) {
    // The entry is a copy made before `file` changes, so `value` may be a view that ProfileValue
    // returned from the same text.
    std::string entry(key);
    entry.append("=").append(value).append(kNewline);
    bool inSection = false;
    std::optional<std::size_t> sectionEnd;  // just past the section's last non-blank line
    std::size_t lineStart = 0;
    for (const Line& line : SplitLines(file)) {
        if (line.section) {
            // The first matching section ends at the next header. A later section of the same name
            // is not searched here, though ProfileValue reads on into it.
            if (inSection) break;
            inSection = SameName(*line.section, section);
            if (inSection) sectionEnd = line.end;
        } else if (inSection && line.key && SameName(*line.key, key)) {
            // The whole line goes, its ending included, so the loop must stop here: the remaining
            // offsets are no longer right.
            file.replace(lineStart, line.end - lineStart, entry);
            return;
        } else if (inSection && !line.text.empty()) {
            // Blank lines don't move the insertion point. In "[W]\r\nA=1\r\n\r\n[X]\r\n" it stays
            // at 10, ahead of the blank line.
            sectionEnd = line.end;
        }
        lineStart = line.end;
    }
    if (sectionEnd) {
        file.insert(*sectionEnd, entry);
        return;
    }
    if (!file.empty() && file.back() != '\n') file += kNewline;
    file.append("[").append(section).append("]").append(kNewline).append(entry);
}

}  // namespace qm
