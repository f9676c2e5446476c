#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dialog_items.h"
#include "platform/help_viewer.h"
#include "platform/messages.h"
#include "platform/modal_dialog.h"
#include "platform/types.h"
#include "platform/window_handler.h"

namespace qm {

struct SharedHookState;

// Command identifier -> state bits of that command in a target's menu bar.
using MenuStateTable = std::unordered_map<std::uint16_t, std::uint16_t>;

// The windowing operations the core relies on. Texts are CP932 bytes on both sides.
class Platform : public ModalDialogs,
                 public DialogItems,
                 public HelpViewer {
public:
    virtual ~Platform() = default;

    // The program's own windows. The dialog is made from a template by name; its handler is
    // told its window, then receives WM_INITDIALOG and every later message. 0 on failure.
    virtual Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) = 0;
    virtual void ShowWindow(Hwnd window, int showCommand) = 0;
    virtual void DestroyWindow(Hwnd window) = 0;
    // False when another copy of the program is already running.
    virtual bool ClaimSingleInstance() = 0;

    // Windows. A handle that no longer exists answers 0, false or the empty caption.
    virtual bool BelongsToThisProgram(Hwnd window) = 0;
    virtual std::uint32_t GetExStyle(Hwnd window) = 0;
    // The parent of a child window or the owner of an owned one; 0 at the top.
    virtual Hwnd GetParent(Hwnd window) = 0;
    // The caption, cut to at most `maxBytes` bytes.
    virtual std::string GetWindowText(Hwnd window, std::size_t maxBytes) = 0;

    // Messages. SendMessage is synchronous, also into another application.
    virtual std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    virtual bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;

    // Another application's menu bar: its handle, and the states of its commands read where
    // the menu lives (depth first; the state read last wins for a repeated identifier).
    virtual Hmenu GetMenu(Hwnd window) = 0;
    virtual void CollectMenuStates(Hwnd window, MenuStateTable& table) = 0;

    // The program's own popup menus. TrackPopupMenu returns when the popup has closed; the
    // chosen entry's WM_COMMAND (lParam 0) has reached the owner by then.
    virtual Hmenu CreatePopupMenu() = 0;
    virtual void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                            std::string_view text) = 0;
    virtual void CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) = 0;
    virtual void EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) = 0;
    virtual void TrackPopupMenu(Hmenu menu, std::uint32_t flags, Point at, Hwnd owner) = 0;
    virtual void DestroyMenu(Hmenu menu) = 0;

    // The system-wide filter on message retrieval, and the words it shares with the program.
    virtual SharedHookState& HookState() = 0;
    virtual bool InstallMessageHook() = 0;
    virtual void RemoveMessageHook() = 0;

    // Feedback to the user.
    virtual int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                           std::uint32_t style) = 0;
    virtual void MessageBeep(std::uint32_t type) = 0;
    virtual void SetCursor(SystemCursor cursor) = 0;
};

}  // namespace qm
