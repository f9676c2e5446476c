#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile_file.h"
#include "platform/rect.h"

namespace qm {

inline constexpr std::string_view kSettingsFileName = "QUIKMN.INI";

// Sets `text` to the decimal form of `value` ("%d": a minus sign, no plus, no padding).
std::string& IntToString(std::string& text, std::int16_t value);

// The leading decimal integer of a profile value, as the platform's reader takes it (0 when
// there is none), kept within 16 bits. Negative values keep their sign.
std::int16_t ParseProfileInt(std::string_view text);

// An integer key, read as text: the platform's own integer reader gives 0 for a negative value.
std::int16_t GetProfileInt(ProfileFile& profile, std::string_view section, std::string_view key,
                           std::int16_t defaultValue, std::string_view fileName);

// Whether the settings ask for the main window to start minimised.
bool ReadMainWndIconic(ProfileFile& profile, std::string_view fileName);

// The main window's top-left corner at the last close, set when both keys have a value (-1
// among them: a window just off the left or top edge of the primary screen).
struct StoredPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool set = false;
    bool IsSet() const { return set; }
};
StoredPosition ReadMainWndPosition(ProfileFile& profile, std::string_view fileName);

// At every close: the minimised state alone, or the position and then the state; false when
// the file did not take every key.
bool WriteMainWndPlacement(ProfileFile& profile, std::string_view fileName, bool iconic,
                           const Rect& outer);

// The application chosen in the main window at the last close ([Window] LastApp); empty when
// none was written.
std::string ReadLastApp(ProfileFile& profile, std::string_view fileName);
// False when the file did not take it.
bool WriteLastApp(ProfileFile& profile, std::string_view fileName, std::string_view name);

}  // namespace qm
