#pragma once

#include <cstdint>

#include "platform/foreground_watch.h"
#include "platform/key_watch.h"
#include "platform/messaging.h"
#include "platform/target_menus.h"
#include "platform/windowing.h"
#include "ui/chord_capture.h"

namespace qm {

// UM_CHORD_CAPTURED, posted to the main window by its own watcher: wParam the window that had
// the keyboard, lParam the chord (PackChord).
inline constexpr std::uint32_t kUmChordCaptured = kWmUser + 11;

// UM_CAPTURE_FOREGROUND, posted likewise: wParam another application's top-level window that
// has come to the foreground.
inline constexpr std::uint32_t kUmCaptureForeground = kWmUser + 12;

constexpr std::intptr_t PackChord(KeyChord chord) {
    return static_cast<std::intptr_t>(chord.key |
                                      (static_cast<std::uint32_t>(chord.modifiers) << 16));
}
constexpr KeyChord UnpackChord(std::intptr_t lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits & 0xFFFF)};
}

// Capture mode's keyboard: each chord caught in an application is told to the main window,
// which is posted it (the watch's call must return at once); so is the application itself the
// first time a key goes to it, as a foreground watch tells it.
class ChordWatcher final : public KeyWatcher {
public:
    ChordWatcher(Windowing& windows, Messaging& messages, TargetMenus& targets, Hwnd main)
        : windows_(windows), messages_(messages), targets_(targets), main_(main) {}

    KeyVerdict OnKey(const KeyStroke& stroke, Hwnd foreground) override {
        ChordCapture::Foreground where;
        where.inProgram = foreground == kNoWindow || windows_.BelongsToThisProgram(foreground);
        // Asked across processes, so only of a press that may be a chord.
        if (!where.inProgram && !stroke.up && !stroke.injected) {
            where.menuBar = targets_.HasMenuBar(foreground);
            if (foreground != lastForeground_) {
                lastForeground_ = foreground;
                messages_.PostMessage(main_, kUmCaptureForeground, foreground, 0);
            }
        }
        const ChordCapture::Verdict verdict = capture_.Take(stroke, where);
        if (verdict.chord) {
            messages_.PostMessage(main_, kUmChordCaptured, foreground, PackChord(*verdict.chord));
        }
        return verdict.action;
    }

private:
    Windowing& windows_;
    Messaging& messages_;
    TargetMenus& targets_;
    Hwnd main_;
    Hwnd lastForeground_ = kNoWindow;
    ChordCapture capture_;
};

// Capture mode's foreground: another application the user goes to is told to the main window,
// for the dialog to say when it has no menu bar to catch commands from. (Wine 8 tells no
// foreground change out of context; there the first key typed into it tells.)
class ForegroundNoter final : public ForegroundWatcher {
public:
    ForegroundNoter(Windowing& windows, Messaging& messages, Hwnd main)
        : windows_(windows), messages_(messages), main_(main) {}

    void OnForeground(Hwnd topLevel) override {
        if (topLevel == kNoWindow || windows_.BelongsToThisProgram(topLevel)) return;
        messages_.PostMessage(main_, kUmCaptureForeground, topLevel, 0);
    }

private:
    Windowing& windows_;
    Messaging& messages_;
    Hwnd main_;
};

}  // namespace qm
