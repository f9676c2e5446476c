#include "store/chord_names.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qm {

namespace {

struct NamedKey {
    std::uint16_t key;
    std::string_view name;
};

constexpr std::array<NamedKey, 28> kNamedKeys = {{
    {0x08, "Backspace"},  {0x09, "Tab"},   {0x0D, "Enter"},       {0x13, "Pause"},
    {0x1B, "Esc"},        {0x20, "Space"}, {0x21, "PageUp"},      {0x22, "PageDown"},
    {0x23, "End"},        {0x24, "Home"},  {0x25, "Left"},        {0x26, "Up"},
    {0x27, "Right"},      {0x28, "Down"},  {0x2C, "PrintScreen"}, {0x2D, "Insert"},
    {0x2E, "Delete"},     {0x6A, "Num*"},  {0x6B, "Num+"},        {0x6D, "Num-"},
    {0x6E, "Num."},       {0x6F, "Num/"},  {0x5D, "Apps"},        {0x1C, "Convert"},
    {0x1D, "NonConvert"}, {0x15, "Kana"},  {0x19, "Kanji"},       {0x03, "Break"},
}};

constexpr std::array<std::pair<std::uint16_t, std::string_view>, 4> kModifierNames = {{
    {kChordWin, "Win"},
    {kChordCtrl, "Ctrl"},
    {kChordAlt, "Alt"},
    {kChordShift, "Shift"},
}};

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::uint16_t> ParseKeyName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= '0' && c <= '9') return static_cast<std::uint16_t>(c);
        if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(c);
        if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(c - 'a' + 'A');
        return std::nullopt;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (SameLetters(name, named.name)) return named.key;
    }
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        int number = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (name[1] == '0' || number < 1 || number > 24) return std::nullopt;
        return static_cast<std::uint16_t>(kVkF1 + number - 1);
    }
    if (name.size() == 4 && SameLetters(name.substr(0, 2), "VK")) {
        const int high = HexValue(name[2]);
        const int low = HexValue(name[3]);
        if (high < 0 || low < 0) return std::nullopt;
        return static_cast<std::uint16_t>(high * 16 + low);
    }
    return std::nullopt;
}

}  // namespace

std::string ChordName(KeyChord chord) {
    std::string name;
    for (const auto& [bit, modifier] : kModifierNames) {
        if (chord.modifiers & bit) {
            name += modifier;
            name += '+';
        }
    }
    const std::uint16_t key = chord.key;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        name += static_cast<char>(key);
        return name;
    }
    if (IsFunctionKey(key)) return name + "F" + std::to_string(key - kVkF1 + 1);
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return name + std::string(named.name);
    }
    return name + "VK" + kHexDigits[(key >> 4) & 0xF] + kHexDigits[key & 0xF];
}

std::optional<KeyChord> ParseChordName(std::string_view name) {
    KeyChord chord;
    for (;;) {
        // "Num+" ends in its own plus: a part is a modifier only when a key follows it.
        const std::size_t plus = name.find('+', 1);
        if (plus == std::string_view::npos || plus + 1 == name.size()) break;
        const std::string_view part = name.substr(0, plus);
        std::uint16_t bit = 0;
        for (const auto& [modifierBit, modifier] : kModifierNames) {
            if (SameLetters(part, modifier)) bit = modifierBit;
        }
        if (bit == 0 || (chord.modifiers & bit)) return std::nullopt;
        chord.modifiers |= bit;
        name.remove_prefix(plus + 1);
    }
    const std::optional<std::uint16_t> key = ParseKeyName(name);
    if (!key) return std::nullopt;
    chord.key = *key;
    if (!IsKeyChord(chord)) return std::nullopt;
    return chord;
}

}  // namespace qm
