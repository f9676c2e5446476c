#include "platform/sim/sim_platform.h"

#include <filesystem>
#include <fstream>
#include <new>

#include "hook/menu_states.h"
#include "platform/control_messages.h"
#include "res/dialog_templates.h"

namespace qm::sim {

namespace {

constexpr std::uint16_t kBnClicked = 0;
constexpr std::uint16_t kLbnSelChange = 1;

std::uintptr_t CommandWord(int id, std::uint16_t code) {
    return static_cast<std::uint16_t>(id) | (static_cast<std::uintptr_t>(code) << 16);
}

// Help files are read from the machine the simulation runs on.
HelpFileBytes ReadHostFile(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {HelpFileBytes::Status::kMissing, {}, false};
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, error) || !in) {
        return {HelpFileBytes::Status::kUnreadable, {}, false};
    }
    // One byte more than the limit is asked for to tell a full file from a cut one. With a limit
    // of 100, a file of 100 bytes reads 100 and is whole; a longer one reads 101, is trimmed to
    // 100 and reported as cut.
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets only the eof and fail bits, which is normal for a short file;
    // bad() is left for real read errors.
    if (in.bad()) return {HelpFileBytes::Status::kUnreadable, {}, false};
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool cut = bytes.size() > limit;
    if (cut) bytes.resize(limit);
    return {HelpFileBytes::Status::kRead, std::move(bytes), cut};
}

}  // namespace

SimPlatform::SimPlatform(SimSystem& system, TaskId task)
    : system_(system), task_(task), menus_(system), help_(*this, ReadHostFile) {}

void SimPlatform::AttachDialog(Hwnd window, const DialogTemplate& dialogTemplate,
                               WindowHandler& handler) {
    controls_.Create(window, dialogTemplate);
    handler.SetWindow(window);
    system_.SetWindowProc(window, [this, &handler](Hwnd w, std::uint32_t m, std::uintptr_t wp,
                                                   std::intptr_t lp) {
        bool handled = false;
        const std::intptr_t result = handler.WindowProc(m, wp, lp, handled);
        if (!handled && m == kWmClose) system_.SendMessage(w, kWmCommand, kIdCancel, 0);
        return result;
    });
}

Hwnd SimPlatform::CreateModelessDialog(std::string_view templateName, WindowHandler& handler) {
    const DialogTemplate* dialog = FindDialogTemplate(templateName);
    if (dialog == nullptr) return kNoWindow;
    const Hwnd window =
        system_.CreateWindow(task_, {std::string(dialog->caption), kNoWindow, 0, {}, nullptr});
    AttachDialog(window, *dialog, handler);
    system_.SendMessage(window, kWmInitDialog, 0, 0);
    return window;
}

void SimPlatform::DestroyWindow(Hwnd window) {
    system_.SendMessage(window, kWmDestroy, 0, 0);
    system_.DestroyWindow(window);
    controls_.Forget(window);
}

int SimPlatform::DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) {
    const DialogTemplate* dialog = FindDialogTemplate(templateName);
    if (dialog == nullptr) return -1;
    const Hwnd window = system_.CreateWindow(
        task_, {std::string(dialog->caption), owner, kWsExDlgModalFrame, {}, nullptr});
    AttachDialog(window, *dialog, handler);
    const Hwnd active = system_.ActiveWindow();
    system_.SetActiveWindow(window);
    modal_.push_back({window});
    const std::size_t shown = dialogs_.size();
    dialogs_.push_back({std::string(templateName), window, owner});
    system_.SendMessage(window, kWmInitDialog, 0, 0);

    // The dialog manager's keys: Escape cancels, Enter confirms.
    auto dialogKeys = [&](const Msg& msg) {
        if (msg.message != kWmKeyDown || msg.hwnd != window) return false;
        if (msg.wParam == kVkEscape) system_.SendMessage(window, kWmCommand, kIdCancel, 0);
        if (msg.wParam == kVkReturn) system_.SendMessage(window, kWmCommand, kIdOk, 0);
        return true;
    };
    const bool finished = modal_.back().ended ||
                          system_.RunModalLoop(task_, [&] { return modal_.back().ended; }, dialogKeys);
    const int result = finished ? modal_.back().result : -1;
    dialogs_[shown].result = result;
    dialogs_[shown].abandoned = !finished;
    modal_.pop_back();
    system_.SetActiveWindow(active);
    DestroyWindow(window);
    return result;
}

void SimPlatform::EndDialog(Hwnd dialog, int result) {
    // Only marks the run. The window lives on until DoModal sees the mark and destroys it, and a
    // window that is not running modally is ignored.
    for (ModalRun& run : modal_) {
        if (run.window == dialog) {
            run.ended = true;
            run.result = result;
        }
    }
}

std::intptr_t SimPlatform::SendDlgItemMessage(Hwnd dialog, int id, std::uint32_t message,
                                              std::uintptr_t wParam, std::intptr_t) {
    return controls_.Send(dialog, id, message, wParam, {});
}

void SimPlatform::ClickButton(Hwnd dialog, int id) {
    system_.SendMessage(dialog, kWmCommand, CommandWord(id, kBnClicked), 0);
}

void SimPlatform::ChooseRow(Hwnd dialog, int id, int row) {
    controls_.Send(dialog, id, kCbSetCurSel, static_cast<std::uintptr_t>(row), {});
    system_.SendMessage(dialog, kWmCommand, CommandWord(id, kCbnSelChange), 0);
}

void SimPlatform::DoubleClickRow(Hwnd dialog, int id, int row) {
    controls_.Send(dialog, id, kLbSetCurSel, static_cast<std::uintptr_t>(row), {});
    system_.SendMessage(dialog, kWmCommand, CommandWord(id, kLbnSelChange), 0);
    system_.SendMessage(dialog, kWmCommand, CommandWord(id, kLbnDblClk), 0);
}

bool SimPlatform::WinHelp(Hwnd owner, std::string_view helpFile, std::uint32_t command,
                          std::uintptr_t) {
    // Recorded before the command is handled, so the request is listed whatever the help window
    // makes of it.
    helpRequests_.push_back({owner, std::string(helpFile), command});
    return help_.HandleCommand(command, helpFile, [this] {
        const Hwnd window = CreateModelessDialog("HelpDlg", help_);
        if (window != kNoWindow) ShowWindow(window, kSwShowNormal);
        return window;
    });
}

std::string SimPlatform::GetWindowText(Hwnd window, std::size_t maxBytes) {
    if (failNextCaption_) {
        failNextCaption_ = false;
        throw std::bad_alloc();
    }
    std::string caption = system_.GetCaption(window);
    if (caption.size() > maxBytes) caption.resize(maxBytes);
    return caption;
}

void SimPlatform::CollectMenuStates(Hwnd window, MenuStateTable& table) {
    qm::CollectMenuStates(menus_, window, table);
}

Hmenu SimPlatform::CreatePopupMenu() {
    if (failNextPopup_) {
        failNextPopup_ = false;
        return 0;
    }
    return system_.CreateMenu();
}

bool SimPlatform::InstallMessageHook() {
    if (hook_ != 0) return true;
    hook_ = system_.SetWindowsHook([this](int code, std::uintptr_t wParam, Msg* record) {
        return MsgHookProc(code, wParam, record, state_, *this);
    });
    return true;
}

void SimPlatform::RemoveMessageHook() {
    if (hook_ == 0) return;
    system_.UnhookWindowsHook(hook_);
    // Zero marks the hook as absent: a second removal does nothing, and InstallMessageHook can
    // install afresh.
    hook_ = 0;
}

std::intptr_t SimPlatform::CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept {
    return system_.CallNextHook(hook_, code, wParam, record);
}

std::intptr_t SimPlatform::SendToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) noexcept {
    try {
        return system_.SendMessage(main, message, wParam, lParam);
    } catch (...) {
        return 0;  // nothing may escape into the application the hook runs in
    }
}

void SimPlatform::PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) noexcept {
    try {
        system_.PostMessage(main, message, wParam, lParam);
    } catch (...) {
    }
}

}  // namespace qm::sim
