/*
 * Simulates an application with windows, menus and a little editor state, and records what reaches
 * it. The constructor builds the windows and menus, and all windows share Proc, which stores input
 * and passes commands to Carry or CarryWindowCommand. Those two log the command and change the
 * state; the selection and word wrap show in the menu bar only at the next WM_INITMENU. The window
 * procedures capture `this`, so the object must stay at its address while its windows exist.
 */
#include "sim/fake_target_app.h"

#include <algorithm>

namespace qm::sim {

FakeTargetApp::FakeTargetApp(SimSystem& system, std::string caption, Point origin,
                             std::string programFile)
    : system_(system), task_(system.CreateTask(std::move(programFile))) {
    auto proc = [this](Hwnd w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
        return Proc(w, m, wp, lp);
    };
    top_ = system_.CreateWindow(task_, {std::move(caption), kNoWindow, 0, origin, proc});
    edit_ = system_.CreateWindow(task_, {"", top_, 0, origin, proc});

    // The drop-down menus are built first because the bar's entries take their handles; those
    // entries have the identifier 0.
    const Hmenu edit = system_.CreateMenu();
    system_.AppendMenu(edit, kMfString, kCut, "Cu&t");
    system_.AppendMenu(edit, kMfString, kCopy, "&Copy");
    system_.AppendMenu(edit, kMfString, kPaste, "&Paste");
    system_.AppendMenu(edit, kMfSeparator, 0, "");
    system_.AppendMenu(edit, kMfString, kSelectAll, "Select &All");
    system_.AppendMenu(edit, kMfString, kTimeDate, "&Time/Date");
    const Hmenu format = system_.CreateMenu();
    system_.AppendMenu(format, kMfString, kWordWrap, "&Word Wrap");
    const Hmenu search = system_.CreateMenu();
    system_.AppendMenu(search, kMfString, kFind, "&Find...");
    menuBar_ = system_.CreateMenu();
    system_.AppendMenu(menuBar_, kMfString, 0, "&Edit", edit);
    system_.AppendMenu(menuBar_, kMfString, 0, "F&ormat", format);
    system_.AppendMenu(menuBar_, kMfString, 0, "&Search", search);
    system_.SetMenu(top_, menuBar_);

    windowMenu_ = system_.CreateMenu();
    system_.AppendMenu(windowMenu_, kMfString, kScRestore, "&Restore");
    system_.AppendMenu(windowMenu_, kMfString, kScMove, "&Move");
    system_.AppendMenu(windowMenu_, kMfString, kScSize, "&Size");
    system_.AppendMenu(windowMenu_, kMfString, kScMinimize, "Mi&nimize");
    system_.AppendMenu(windowMenu_, kMfString, kScMaximize, "Ma&ximize");
    system_.AppendMenu(windowMenu_, kMfSeparator, 0, "");
    system_.AppendMenu(windowMenu_, kMfString, kScClose, "&Close\tAlt+F4");
    system_.AppendMenu(windowMenu_, kMfString, kAlwaysOnTop, "Always on &top");
    system_.SetSystemMenu(top_, windowMenu_);
}

FakeTargetApp::~FakeTargetApp() {
    system_.DestroyMenu(menuBar_);
    system_.DestroyMenu(windowMenu_);
    system_.DestroyWindow(top_);
}

// The dialog shares Proc, so its input lands in the same record, but commands sent to it are not
// carried out. A second call replaces both stored handles.
Hwnd FakeTargetApp::OpenDialog(std::string caption) {
    auto proc = [this](Hwnd w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
        return Proc(w, m, wp, lp);
    };
    dialog_ = system_.CreateWindow(task_, {std::move(caption), top_, kWsExDlgModalFrame, {}, proc});
    dialogButton_ = system_.CreateWindow(task_, {"OK", dialog_, 0, {}, proc});
    return dialog_;
}

bool FakeTargetApp::ReceivedMessage(std::uint32_t message) const {
    return std::any_of(input_.begin(), input_.end(),
                       [message](const Msg& m) { return m.message == message; });
}

std::intptr_t FakeTargetApp::Proc(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
    // The procedure is given no time or position, so those fields of the record stay zero.
    if (IsInputMessage(message)) input_.push_back({window, message, wParam, lParam, 0, {}});
    // WM_INITMENU names the opening menu in wParam; the window's own menu is therefore neither
    // counted nor updated here.
    if (message == kWmInitMenu && wParam == menuBar_) {
        ++initMenus_;
        // The state calls take a mask and then the new bits. After kSelectAll `clip` is 0, which
        // clears the grey from Cut and Copy; after kTimeDate it is kMfGrayed again.
        const std::uint32_t clip = selected_ ? 0 : kMfGrayed;
        system_.SetMenuState(menuBar_, kMfByCommand, kCut, kMfGrayed, clip);
        system_.SetMenuState(menuBar_, kMfByCommand, kCopy, kMfGrayed, clip);
        system_.SetMenuState(menuBar_, kMfByCommand, kWordWrap, kMfChecked,
                             wordWrap_ ? kMfChecked : 0);
    }
    // A control's notification carries its window handle in lParam, while a menu command has zero
    // there.
    if (message == kWmCommand && window == top_ && (lParam & 0xFFFF) == 0) {
        Carry(static_cast<std::uint16_t>(wParam & 0xFFFF));
    }
    if (message == kWmSysCommand && window == top_) {
        // The system's commands keep four bits for themselves.
        const auto id = static_cast<std::uint16_t>(wParam & 0xFFFF);
        // A move begun by dragging the caption arrives as 0xF012 and becomes 0xF010, kScMove.
        // kAlwaysOnTop lies below that range and must keep its low bits, or 0x301 would turn into
        // 0x300.
        CarryWindowCommand(id >= kScSize ? static_cast<std::uint16_t>(id & 0xFFF0) : id);
    }
    return 0;
}

void FakeTargetApp::CarryWindowCommand(std::uint16_t command) {
    // Logged before any case is chosen, so commands that change nothing here, such as kScClose,
    // are on record too.
    windowCommands_.push_back(command);
    const std::uint32_t style = system_.GetStyle(top_);
    if (command == kScMaximize) system_.SetStyle(top_, style | kWsMaximize);
    if (command == kScRestore) system_.SetStyle(top_, style & ~(kWsMaximize | kWsMinimize));
    if (command == kAlwaysOnTop) {
        // The check mark is itself the state of this option; no member mirrors it.
        const bool on = (system_.GetMenuState(windowMenu_, kAlwaysOnTop) & kMfChecked) != 0;
        system_.SetMenuState(windowMenu_, kMfByCommand, kAlwaysOnTop, kMfChecked,
                             on ? 0 : kMfChecked);
    }
}

void FakeTargetApp::Carry(std::uint16_t command) {
    commands_.push_back(command);
    switch (command) {
        case kSelectAll: selected_ = true; break;
        case kTimeDate:
            // The text is fixed, so the result is the same on every run. It is appended even when
            // a selection exists, which is then dropped.
            text_ += "12:00 2026/12/20";
            selected_ = false;
            break;
        case kWordWrap: wordWrap_ = !wordWrap_; break;
        default: break;
    }
}

}  // namespace qm::sim
