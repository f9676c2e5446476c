#pragma once

#include <atomic>
#include <cstdint>

#include "platform/shared_hwnd.h"
#include "platform/shared_program_list.h"
#include "platform/types.h"

namespace qm {

// The words the message hook shares with the main window. They sit in one struct because on
// Win32 the hook runs inside other processes, 32-bit and 64-bit ones, and this lives in memory
// they all map: every word is as wide in both, and only the layout counts. Outside the hook's
// rules they are written through hook/hook_words.h. Everything starts at zero.
struct SharedHookState {
    std::atomic<std::uint16_t> captureMode{0};
    std::atomic<std::uint16_t> popupActive{0};
    std::atomic<std::uint16_t> popupJustOpened{0};
    std::atomic<std::uint32_t> popupAt{0};  // PackPoint form
    std::atomic<std::int16_t> emulationMode{0};
    SharedHwnd mainWindow;
    // The window of the query the hook is waiting on, so that the main window answers only
    // queries that the hook really makes; 0 while none is under way.
    SharedHwnd queryWindow;
    // The serial of that query (never 0), also sent in the query's high word, so that a query
    // answered after its asker stopped waiting is told from a new one in the same window.
    std::atomic<std::uint16_t> querySerial{0};
    // When the query under way began (the hook's millisecond clock): a query whose asker died
    // holds the words no longer than its longest wait.
    std::atomic<std::uint32_t> queryStarted{0};
    // 1 when a query went unanswered and the program has retrieved nothing since: later
    // presses wait only briefly for a program that is not answering.
    std::atomic<std::uint16_t> mainStalled{0};
    // When the program last said that it stands behind popupActive (0: never): the flag
    // is anyone's to write, and swallows input only while the program says so.
    std::atomic<std::uint32_t> popupHeld{0};
    // The window whose press opened the popup; its top-level window gets the keyboard back.
    SharedHwnd pressedWindow;
    // 1 from a right press that opened the popup until the next right release: that release
    // is the press's own.
    std::atomic<std::uint16_t> rightPressTaken{0};
    // The program files whose processes the hook leaves alone: never hooked, and a process
    // hooked before its program was listed passes everything on.
    SharedProgramList excludedPrograms;
};

}  // namespace qm
