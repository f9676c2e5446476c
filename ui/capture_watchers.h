#pragma once

#include <cstdint>

#include "platform/key_watch.h"
#include "platform/messaging.h"
#include "platform/pointer_watch.h"
#include "platform/windowing.h"
#include "ui/chord_capture.h"

namespace qm {

// UM_CHORD_CAPTURED, posted to the main window by its own watcher: wParam the window that had
// the keyboard, lParam the chord (PackChord).
inline constexpr std::uint32_t kUmChordCaptured = kWmUser + 9;

// UM_CAPTURE_PRESSED, posted likewise: wParam the top-level window a mouse button went down
// over, another application's.
inline constexpr std::uint32_t kUmCapturePressed = kWmUser + 10;

constexpr std::intptr_t PackChord(KeyChord chord) {
    return static_cast<std::intptr_t>(chord.key |
                                      (static_cast<std::uint32_t>(chord.modifiers) << 16));
}
constexpr KeyChord UnpackChord(std::intptr_t lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits & 0xFFFF)};
}

// Capture mode's keyboard: each chord caught in an application is told to the main window,
// which is posted it (the watch's call must return at once).
class ChordWatcher final : public KeyWatcher {
public:
    ChordWatcher(Windowing& windows, Messaging& messages, Hwnd main)
        : windows_(windows), messages_(messages), main_(main) {}

    KeyVerdict OnKey(const KeyStroke& stroke, Hwnd foreground) override {
        const bool inProgram = foreground == kNoWindow || windows_.BelongsToThisProgram(foreground);
        const ChordCapture::Verdict verdict = capture_.Take(stroke, inProgram);
        if (verdict.chord) {
            messages_.PostMessage(main_, kUmChordCaptured, foreground, PackChord(*verdict.chord));
        }
        return verdict.action;
    }

private:
    Windowing& windows_;
    Messaging& messages_;
    Hwnd main_;
    ChordCapture capture_;
};

// Capture mode's mouse: a press in another application is told to the main window, for the
// dialog to say when the application has no menu bar to catch commands from.
class PressWatcher final : public PointerWatcher {
public:
    PressWatcher(Windowing& windows, Messaging& messages, Hwnd main)
        : windows_(windows), messages_(messages), main_(main) {}

    void OnPress(Hwnd topLevel) override {
        if (topLevel == kNoWindow || windows_.BelongsToThisProgram(topLevel)) return;
        messages_.PostMessage(main_, kUmCapturePressed, topLevel, 0);
    }

private:
    Windowing& windows_;
    Messaging& messages_;
    Hwnd main_;
};

}  // namespace qm
