#include "platform/sim/sim_platform.h"

#include "hook/menu_states.h"

namespace qm::sim {

std::string SimPlatform::GetWindowText(Hwnd window, std::size_t maxBytes) {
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
