#include "help/help_file.h"

#include <algorithm>

#include "text/cp932_chars.h"

namespace qm {

namespace {

constexpr std::string_view kOpenQuote = "\x81\x75";   // 「
constexpr std::string_view kCloseQuote = "\x81\x76";  // 」

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool IsTopicIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool IsTopicId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), IsTopicIdChar);
}

// The position of the character `wanted` at or after `pos`, stepping by characters, so that
// the second byte of a double-byte character is never taken for it.
std::size_t FindChar(std::string_view text, std::size_t pos, char wanted) {
    while (pos < text.size()) {
        if (text[pos] == wanted) return pos;
        pos += Cp932CharLength(text, pos);
    }
    return std::string_view::npos;
}

// Copies text character by character, leaving out a lead byte that lost its second byte.
void AppendChars(std::string_view text, std::string& out) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Cp932CharLength(text, pos);
        if (length == 2 || !IsCp932LeadByte(static_cast<unsigned char>(text[pos]))) {
            out.append(text.substr(pos, length));
        }
        pos += length;
    }
}

// One line of a topic's text, its links replaced by their quoted labels.
std::string ReadTextLine(std::string_view line, std::vector<HelpLink>& links) {
    std::string out;
    std::size_t plain = 0;
    for (std::size_t pos = FindChar(line, 0, '{'); pos != std::string_view::npos;
         pos = FindChar(line, pos + 1, '{')) {
        const std::size_t bar = FindChar(line, pos + 1, '|');
        const std::size_t end = bar == std::string_view::npos ? bar : FindChar(line, bar, '}');
        if (end == std::string_view::npos || !IsTopicId(line.substr(pos + 1, bar - pos - 1))) {
            continue;
        }
        AppendChars(line.substr(plain, pos - plain), out);
        HelpLink link{std::string(line.substr(pos + 1, bar - pos - 1)), {}};
        AppendChars(line.substr(bar + 1, end - bar - 1), link.label);
        out.append(kOpenQuote).append(link.label).append(kCloseQuote);
        links.push_back(std::move(link));
        plain = end + 1;
        pos = end;
    }
    AppendChars(line.substr(std::min(plain, line.size())), out);
    return out;
}

// "@id title".
bool ReadTopicLine(std::string_view line, HelpTopic& topic) {
    if (line.empty() || line[0] != '@') return false;
    const std::size_t space = std::min(line.find(' '), line.size());
    if (!IsTopicId(line.substr(1, space - 1))) return false;
    topic.id = std::string(line.substr(1, space - 1));
    if (space < line.size()) AppendChars(line.substr(space + 1), topic.title);
    return true;
}

// Joins the text lines of a topic, without the empty lines at either end.
void Finish(HelpTopic& topic, std::vector<std::string>& lines) {
    auto filled = [](const std::string& l) { return !l.empty(); };
    const auto first = std::find_if(lines.begin(), lines.end(), filled);
    const auto last = std::find_if(lines.rbegin(), lines.rend(), filled).base();
    for (auto it = first; it < last; ++it) {
        if (it != first) topic.body += "\r\n";
        topic.body += *it;
    }
    lines.clear();
}

// The position of `wanted` at or after `pos`, stepping by characters.
std::size_t FindText(std::string_view text, std::size_t pos, std::string_view wanted) {
    while (pos < text.size() && text.substr(pos, wanted.size()) != wanted) {
        pos += Cp932CharLength(text, pos);
    }
    return pos < text.size() ? pos : std::string_view::npos;
}

// A quoted name in a topic's text that is another topic's title leads there as a written link
// would: after the written ones, once per topic.
void LinkNamedTopics(HelpFile& file) {
    for (HelpTopic& topic : file.topics) {
        const std::string_view body = topic.body;
        for (std::size_t open = FindText(body, 0, kOpenQuote); open != std::string_view::npos;) {
            const std::size_t name = open + kOpenQuote.size();
            const std::size_t close = FindText(body, name, kCloseQuote);
            if (close == std::string_view::npos) break;
            const std::string_view quoted = body.substr(name, close - name);
            const auto named = std::find_if(file.topics.begin(), file.topics.end(),
                                            [&](const HelpTopic& t) { return t.title == quoted; });
            const auto linked = [&](const HelpLink& l) { return l.target == named->id; };
            if (named != file.topics.end() && &*named != &topic &&
                std::none_of(topic.links.begin(), topic.links.end(), linked)) {
                topic.links.push_back({named->id, std::string(quoted)});
            }
            open = FindText(body, close + kCloseQuote.size(), kOpenQuote);
        }
    }
}

}  // namespace

std::size_t Cp932CharLength(std::string_view text, std::size_t pos) {
    if (pos + 1 < text.size() && IsCp932LeadByte(static_cast<unsigned char>(text[pos])) &&
        IsTrailByte(static_cast<unsigned char>(text[pos + 1]))) {
        return 2;
    }
    return 1;
}

const HelpTopic* HelpFile::Find(std::string_view id) const {
    for (const HelpTopic& topic : topics) {
        if (topic.id == id) return &topic;
    }
    return nullptr;
}

HelpFile ParseHelpFile(std::string_view text) {
    HelpFile file;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;

        HelpTopic topic;
        if (ReadTopicLine(line, topic)) {
            if (!file.topics.empty()) Finish(file.topics.back(), lines);
            file.topics.push_back(std::move(topic));
        } else if (!file.topics.empty()) {
            lines.push_back(ReadTextLine(line, file.topics.back().links));
        }
    }
    if (!file.topics.empty()) Finish(file.topics.back(), lines);
    LinkNamedTopics(file);
    return file;
}

}  // namespace qm
