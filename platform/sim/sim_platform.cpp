#include "platform/sim/sim_platform.h"

#include <new>

#include "hook/menu_states.h"
#include "res/dialog_templates.h"

namespace qm::sim {

Hwnd SimPlatform::CreateModelessDialog(std::string_view templateName, WindowHandler& handler) {
    const DialogTemplate* dialog = FindDialogTemplate(templateName);
    if (dialog == nullptr) return kNoWindow;
    const Hwnd window =
        system_.CreateWindow(task_, {std::string(dialog->caption), kNoWindow, 0, {}, nullptr});
    handler.SetWindow(window);
    system_.SetWindowProc(window, [&handler](Hwnd, std::uint32_t m, std::uintptr_t w,
                                             std::intptr_t l) {
        bool handled = false;
        return handler.WindowProc(m, w, l, handled);
    });
    system_.SendMessage(window, kWmInitDialog, 0, 0);
    return window;
}

void SimPlatform::DestroyWindow(Hwnd window) {
    system_.SendMessage(window, kWmDestroy, 0, 0);
    system_.DestroyWindow(window);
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
    hook_ = 0;
}

std::intptr_t SimPlatform::CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept {
    return system_.CallNextHook(hook_, code, wParam, record);
}

// A direct call: the simulation's program always answers.
std::optional<std::intptr_t> SimPlatform::SendToMain(Hwnd main, std::uint32_t message,
                                                     std::uintptr_t wParam, std::intptr_t lParam,
                                                     std::uint32_t) noexcept {
    try {
        return system_.SendMessage(main, message, wParam, lParam);
    } catch (...) {
        return std::nullopt;  // nothing may escape into the application the hook runs in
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
