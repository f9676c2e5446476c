/*
 * Keeps the main window's state, its position and the last chosen application in the [Window]
 * section of a settings file. Values pass through the given ProfileFile as text, and no state is
 * held here between calls. Integers are converted by ParseProfileInt and IntToString, and both
 * directions are limited to 16 bits by ClampToInt16.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace qm {

namespace {

constexpr std::string_view kWindowSection = "Window";
constexpr std::string_view kYes = "YES";
// The value's first three bytes and the terminating zero.
constexpr std::size_t kIconicBufferSize = 4;
// Enough for any value a 16-bit key can sensibly hold, and then some.
constexpr std::size_t kIntBufferSize = 32;
constexpr std::string_view kLastAppKey = "LastApp";
// A registration's name is at most 63 bytes; one more tells a longer value, which names none.
constexpr std::size_t kNameBufferSize = 65;

// A plain cast would wrap: 40000 would become -25536, where this gives 32767.
std::int16_t ClampToInt16(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// Returns the caller's own string, so the call can stand as an argument and one string can serve
// several writes.
std::string& IntToString(std::string& text, std::int16_t value) {
    char buffer[7];  // "-32768" and the terminating zero
    const int length = std::snprintf(buffer, sizeof buffer, "%d", value);
    text.assign(buffer, static_cast<std::size_t>(length));
    return text;
}

// Reads blanks, one optional sign, then digits up to the first other character: " -12px" gives -12
// and "abc" gives 0.
std::int16_t ParseProfileInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The cap of 65536 keeps the next step within int (at most 655369) and still lies beyond
        // both 16-bit limits, so "99999" ends as 32767 and "-99999" as -32768.
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), 1 << 16);  // saturates
    }
    return ClampToInt16(negative ? -magnitude : magnitude);
}

std::int16_t GetProfileInt(ProfileFile& profile, std::string_view section, std::string_view key,
                           std::int16_t defaultValue, std::string_view fileName) {
    // An empty value counts as absent, as it does for the platform's own integer reader.
    const std::string text =
        profile.GetPrivateProfileString(section, key, "", kIntBufferSize, fileName);
    // The default stands in for an empty text only; a value without digits gives 0.
    return text.empty() ? defaultValue : ParseProfileInt(text);
}

bool ReadMainWndIconic(ProfileFile& profile, std::string_view fileName) {
    const std::string text = profile.GetPrivateProfileString(kWindowSection, "MainWndIconic", "NO",
                                                             kIconicBufferSize, fileName);
    // The comparison is exact, so "yes" in small letters does not count.
    return !text.empty() && text == kYes;
}

StoredPosition ReadMainWndPosition(ProfileFile& profile, std::string_view fileName) {
    const std::string x =
        profile.GetPrivateProfileString(kWindowSection, "MainWndX", "", kIntBufferSize, fileName);
    const std::string y =
        profile.GetPrivateProfileString(kWindowSection, "MainWndY", "", kIntBufferSize, fileName);
    // One coordinate without the other is of no use, so the position then stays unset.
    if (x.empty() || y.empty()) return {};
    return {ParseProfileInt(x), ParseProfileInt(y), true};
}

bool WriteMainWndPlacement(ProfileFile& profile, std::string_view fileName, bool iconic,
                           const Rect& outer) {
    // The stored position is left alone, so the one from the last close that was not minimised
    // survives.
    if (iconic) {
        return profile.WritePrivateProfileString(kWindowSection, "MainWndIconic", kYes, fileName);
    }
    std::string text;
    bool kept = profile.WritePrivateProfileString(
        kWindowSection, "MainWndX", IntToString(text, ClampToInt16(outer.left)), fileName);
    // The write comes before `&& kept` so that it is still tried after an earlier one failed; the
    // same holds for the state below.
    kept = profile.WritePrivateProfileString(
               kWindowSection, "MainWndY", IntToString(text, ClampToInt16(outer.top)), fileName) &&
           kept;
    return profile.WritePrivateProfileString(kWindowSection, "MainWndIconic", "NO", fileName) &&
           kept;
}

std::string ReadLastApp(ProfileFile& profile, std::string_view fileName) {
    return profile.GetPrivateProfileString(kWindowSection, kLastAppKey, "", kNameBufferSize,
                                           fileName);
}

bool WriteLastApp(ProfileFile& profile, std::string_view fileName, std::string_view name) {
    return profile.WritePrivateProfileString(kWindowSection, kLastAppKey, name, fileName);
}

}  // namespace qm
