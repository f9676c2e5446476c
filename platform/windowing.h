#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"
#include "platform/types.h"
#include "platform/window_handler.h"

namespace qm {

inline constexpr std::uint32_t kSwpNoSize = 0x0001;
inline constexpr std::uint32_t kSwpNoZOrder = 0x0004;
inline constexpr std::uint32_t kSwpNoRedraw = 0x0008;
inline constexpr int kSwMinimize = 6;
inline constexpr int kSwRestore = 9;

// Windows and where they lie: the program's own (one copy of the program at a time) and what
// the program may ask about any window. A handle that no longer exists answers 0, false or the
// empty caption.
class Windowing {
public:
    virtual ~Windowing() = default;

    // False when another copy of the program is already running; one that has announced its
    // end (AnnounceEnding) is waited for, within a bound, and then the claim is made.
    virtual bool ClaimSingleInstance() = 0;
    // The program runs as an administrator, elevated above the shell the user starts the other
    // applications from: the system keeps their messages from its windows, and their hook from
    // its shared words.
    virtual bool RunsElevated() = 0;
    // The close has begun: a copy started from now on waits for this one's end.
    virtual void AnnounceEnding() = 0;
    // Made from a template by name; its handler is told its window, then receives
    // WM_INITDIALOG and every later message. 0 on failure.
    virtual Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) = 0;
    virtual void ShowWindow(Hwnd window, int showCommand) = 0;
    virtual void DestroyWindow(Hwnd window) = 0;

    virtual bool BelongsToThisProgram(Hwnd window) = 0;
    virtual std::uint32_t GetExStyle(Hwnd window) = 0;
    // The parent of a child window or the owner of an owned one; 0 at the top.
    virtual Hwnd GetParent(Hwnd window) = 0;
    // The caption, cut to at most `maxBytes` bytes without splitting a CP932 character.
    virtual std::string GetWindowText(Hwnd window, std::size_t maxBytes) = 0;
    // The file name, without its folder, of the program whose process made the window
    // ("notepad.exe"); empty when it cannot be read or has no CP932 spelling. Read once per
    // process, not on every call.
    virtual std::string GetProgramFile(Hwnd window) = 0;
    // False when a character of the caption has no CP932 code: GetWindowText gives "?" for it.
    virtual bool HasCp932Caption(Hwnd window) = 0;
    // A window's caption, or an edit control's text.
    virtual void SetWindowText(Hwnd window, std::string_view text) = 0;
    // A disabled window (a button greyed) takes no mouse input.
    virtual void EnableWindow(Hwnd window, bool enabled) = 0;

    // The window that loses the focus and the one that gets it are told so.
    virtual void SetFocus(Hwnd window) = 0;
    // The program's top-level window becomes the active one in front, as after the user has
    // worked in another application.
    virtual void BringToFront(Hwnd window) = 0;

    // The outer rectangle in screen coordinates, border and scroll bars included.
    virtual Rect GetWindowRect(Hwnd window) = 0;
    virtual Point ClientToScreen(Hwnd window, Point client) = 0;
    virtual bool IsIconic(Hwnd window) = 0;
    // Moves the top-left corner to (x, y); with kSwpNoSize the size is kept.
    virtual void SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) = 0;
    // The work area of every screen (the screen without the task bar and the like), the
    // primary screen first.
    virtual std::vector<Rect> GetWorkAreas() = 0;
};

}  // namespace qm
