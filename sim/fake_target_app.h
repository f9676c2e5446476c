#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/sim_system.h"

namespace qm::sim {

// A small editor-like application to click into: a top-level window with an edit child, a
// menu bar that it brings up to date on WM_INITMENU, and a record of what reached it.
class FakeTargetApp {
public:
    // Menu identifiers, as an editor of this kind uses them.
    static constexpr std::uint16_t kCut = 0x111;
    static constexpr std::uint16_t kCopy = 0x112;
    static constexpr std::uint16_t kPaste = 0x113;
    static constexpr std::uint16_t kSelectAll = 0x116;
    static constexpr std::uint16_t kTimeDate = 0x117;
    static constexpr std::uint16_t kWordWrap = 0x119;
    static constexpr std::uint16_t kFind = 0x120;
    // What it adds to its window's own menu, checked while on.
    static constexpr std::uint16_t kAlwaysOnTop = 0x301;

    FakeTargetApp(SimSystem& system, std::string caption, Point origin = {100, 100},
                  std::string programFile = "editor.exe");
    ~FakeTargetApp();

    TaskId Task() const { return task_; }
    Hwnd TopLevel() const { return top_; }
    Hwnd Edit() const { return edit_; }
    Hmenu MenuBar() const { return menuBar_; }
    // Its window's own menu: restore, move, size, minimise, maximise, close, "always on top".
    Hmenu WindowMenu() const { return windowMenu_; }
    // A dialog box with the modal frame, owned by the top-level window, with one button.
    Hwnd OpenDialog(std::string caption);
    Hwnd DialogButton() const { return dialogButton_; }

    // Retrieved input that reached one of its windows (WM_NULL excluded).
    const std::vector<Msg>& Input() const { return input_; }
    bool ReceivedMessage(std::uint32_t message) const;
    // Menu commands it carried out, in order.
    const std::vector<std::uint16_t>& Commands() const { return commands_; }
    // The commands of its window's own menu (WM_SYSCOMMAND) it carried out, in order.
    const std::vector<std::uint16_t>& WindowCommands() const { return windowCommands_; }
    const std::string& Text() const { return text_; }
    int InitMenuCount() const { return initMenus_; }

private:
    std::intptr_t Proc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam);
    void Carry(std::uint16_t command);
    void CarryWindowCommand(std::uint16_t command);

    SimSystem& system_;
    TaskId task_;
    Hwnd top_;
    Hwnd edit_;
    Hwnd dialog_ = kNoWindow;
    Hwnd dialogButton_ = kNoWindow;
    Hmenu menuBar_;
    Hmenu windowMenu_;
    std::vector<Msg> input_;
    std::vector<std::uint16_t> commands_;
    std::vector<std::uint16_t> windowCommands_;
    std::string text_;
    bool selected_ = false;
    bool wordWrap_ = false;
    int initMenus_ = 0;
};

}  // namespace qm::sim
