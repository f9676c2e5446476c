/*
 * Holds each profile file as one text in a map. Get looks a value up there, falls back to the
 * default and cuts the result to the caller's buffer; Write edits the same text unless the name is
 * read-only or a directory.
 */
#include "sim/sim_profile.h"

#include "profile/profile_text.h"

namespace qm::sim {

std::string SimProfileFiles::Get(std::string_view section, std::string_view key,
                                 std::string_view defaultText, std::size_t bufferSize,
                                 std::string_view fileName) const {
    std::string_view found = defaultText;
    if (const auto file = files_.find(fileName); file != files_.end()) {
        found = ProfileValue(file->second, section, key).value_or(defaultText);
    }
    // One place is kept for the terminating null: size 4 turns "abcdef" into "abc". At 0 the
    // subtraction below would wrap round.
    if (bufferSize == 0) return {};
    return std::string(found.substr(0, bufferSize - 1));
}

bool SimProfileFiles::Write(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view fileName) {
    if (readOnly_.contains(fileName) || directories_.contains(fileName)) return false;
    // The first write to an unknown name creates the file.
    SetProfileValue(files_[std::string(fileName)], section, key, value);
    return true;
}

std::optional<std::string> SimProfileFiles::Text(std::string_view fileName) const {
    const auto file = files_.find(fileName);
    if (file == files_.end()) return std::nullopt;
    return file->second;
}

void SimProfileFiles::SetText(std::string_view fileName, std::string text) {
    files_[std::string(fileName)] = std::move(text);
}

}  // namespace qm::sim
