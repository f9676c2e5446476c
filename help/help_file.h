#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// QUIKMN.HLP, the program's help file: CP932 text with CRLF or LF line ends. A line
// "@id title" opens a topic; the lines after it, up to the next topic, are its text, in which
// "{id|label}" is a link to topic `id` shown as its label, and a 「title」 naming another topic
// by its title is a link to it too. The first topic is the index. Lines before it are a header
// for people reading the file.
struct HelpLink {
    std::string target;
    std::string label;
};

struct HelpTopic {
    std::string id;
    std::string title;
    std::string body;  // lines joined with CRLF, links replaced by 「label」
    std::vector<HelpLink> links;
};

struct HelpFile {
    std::vector<HelpTopic> topics;
    // Null when there is no topic of that id.
    const HelpTopic* Find(std::string_view id) const;
};

// Never fails: a line it cannot read as a topic is text, a link without its end is text, and
// a double-byte character that lost its second byte is dropped.
HelpFile ParseHelpFile(std::string_view text);

// The length of the CP932 character at `pos`: 2 for a lead byte with a valid second byte,
// else 1.
std::size_t Cp932CharLength(std::string_view text, std::size_t pos);

}  // namespace qm
