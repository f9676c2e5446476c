#include "ui/chord_capture.h"

#include <algorithm>

namespace qm {

namespace {

bool Holds(const std::vector<std::uint16_t>& keys, std::uint16_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Set(std::vector<std::uint16_t>& keys, std::uint16_t key, bool down) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (down && found == keys.end()) keys.push_back(key);
    if (!down && found != keys.end()) keys.erase(found);
}

}  // namespace

std::uint16_t ChordCapture::HeldModifiers() const {
    std::uint16_t modifiers = 0;
    for (const std::uint16_t key : heldModifierKeys_) modifiers |= ModifierOfKey(key);
    return modifiers;
}

namespace {

bool IsLetterOrDigit(std::uint16_t key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

// The keyboard's ways into the menus.
bool OpensAMenu(KeyChord chord, bool menuBar) {
    if (chord.modifiers != kChordAlt) return false;
    return chord.key == kVkSpaceKey || (menuBar && IsLetterOrDigit(chord.key));
}

}  // namespace

ChordCapture::Verdict ChordCapture::Take(const KeyStroke& stroke, Foreground foreground) {
    // What the program sends itself, the mask key among it.
    if (stroke.injected) return {};
    // AltGr is a Left Ctrl and a Right Alt that mean neither: a third shift for characters.
    if (stroke.altGrControl) {
        altGrControl_ = !stroke.up;
        return {};
    }
    if (stroke.key == kVkRightMenu && (altGr_ || altGrControl_)) {
        altGr_ = !stroke.up;
        return {};
    }
    if (ModifierOfKey(stroke.key) != 0) {
        Set(heldModifierKeys_, stroke.key, !stroke.up);
        return {};
    }
    // A caught key stays caught until it is let go, wherever the keyboard has gone since.
    if (Holds(swallowedKeys_, stroke.key)) {
        if (stroke.up) Set(swallowedKeys_, stroke.key, false);
        return {KeyVerdict::kSwallow, std::nullopt};
    }
    if (stroke.up || foreground.inProgram) return {};
    const KeyChord chord{HeldModifiers(), stroke.key};
    if (!IsKeyChord(chord) || OpensAMenu(chord, foreground.menuBar)) return {};
    swallowedKeys_.push_back(stroke.key);
    const bool masked = (chord.modifiers & (kChordAlt | kChordWin)) != 0;
    return {masked ? KeyVerdict::kSwallowMasked : KeyVerdict::kSwallow, chord};
}

}  // namespace qm
