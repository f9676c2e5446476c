#include "platform/sim/sim_platform.h"

#include <algorithm>
#include <new>
#include <span>

#include "hook/menu_states.h"
#include "res/dialog_templates.h"

namespace qm::sim {

namespace {

constexpr int kMinimized[] = {2, 6, 7};  // SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE
constexpr int kRestored[] = {1, 3, 9};   // SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_RESTORE

bool OneOf(int value, std::span<const int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

SimPlatform::~SimPlatform() {
    RemoveMessageHook();
    if (nameClaimed_) system_.ReleaseName("QUIKMN");
}

bool SimPlatform::ClaimSingleInstance() {
    nameClaimed_ = system_.ClaimName("QUIKMN");
    return nameClaimed_;
}

Hwnd SimPlatform::CreateModelessDialog(std::string_view templateName, WindowHandler& handler) {
    const DialogTemplate* dialog = FindDialogTemplate(templateName);
    if (dialog == nullptr || failNextDialog_) {
        failNextDialog_ = false;
        return kNoWindow;
    }
    const Hwnd window =
        system_.CreateWindow(task_, {std::string(dialog->caption), kNoWindow, 0, {}, nullptr});
    const Rect outer{dialog->x * 3 / 2, dialog->y * 2, (dialog->x + dialog->width) * 3 / 2,
                     (dialog->y + dialog->height) * 2};
    placements_[window] = {outer, false, -1};
    handler.SetWindow(window);
    system_.SetWindowProc(window, [&handler](Hwnd, std::uint32_t m, std::uintptr_t w,
                                             std::intptr_t l) {
        bool handled = false;
        return handler.WindowProc(m, w, l, handled);
    });
    system_.SendMessage(window, kWmInitDialog, 0, 0);
    return window;
}

void SimPlatform::ShowWindow(Hwnd window, int showCommand) {
    shown_.push_back(window);
    const auto placement = placements_.find(window);
    if (placement == placements_.end()) return;
    placement->second.showCommand = showCommand;
    if (OneOf(showCommand, kMinimized)) placement->second.iconic = true;
    if (OneOf(showCommand, kRestored)) placement->second.iconic = false;
}

void SimPlatform::DestroyWindow(Hwnd window) {
    system_.SendMessage(window, kWmDestroy, 0, 0);
    system_.DestroyWindow(window);
    placements_.erase(window);
}

int SimPlatform::ShowCommandOf(Hwnd window) const {
    const auto placement = placements_.find(window);
    return placement == placements_.end() ? -1 : placement->second.showCommand;
}

Rect SimPlatform::GetWindowRect(Hwnd window) {
    const auto placement = placements_.find(window);
    return placement == placements_.end() ? Rect{} : placement->second.rect;
}

bool SimPlatform::IsIconic(Hwnd window) {
    const auto placement = placements_.find(window);
    return placement != placements_.end() && placement->second.iconic;
}

void SimPlatform::SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) {
    const auto placement = placements_.find(window);
    if (placement == placements_.end()) return;
    Rect& rect = placement->second.rect;
    const int width = (flags & kSwpNoSize) ? rect.Width() : 0;
    const int height = (flags & kSwpNoSize) ? rect.Height() : 0;
    rect = {x, y, x + width, y + height};
}

void SimPlatform::SetIconic(Hwnd window, bool iconic) {
    const auto placement = placements_.find(window);
    if (placement != placements_.end()) placement->second.iconic = iconic;
}

std::string SimPlatform::GetPrivateProfileString(std::string_view section, std::string_view key,
                                                 std::string_view defaultText,
                                                 std::size_t bufferSize,
                                                 std::string_view fileName) {
    CountProfileAccess();
    return system_.ProfileFiles().Get(section, key, defaultText, bufferSize, fileName);
}

bool SimPlatform::WritePrivateProfileString(std::string_view section, std::string_view key,
                                            std::string_view value, std::string_view fileName) {
    CountProfileAccess();
    return system_.ProfileFiles().Write(section, key, value, fileName);
}

void SimPlatform::CountProfileAccess() {
    if (profileAccessesToFailure_ < 0) return;
    if (profileAccessesToFailure_-- == 0) throw std::bad_alloc();
}

int SimPlatform::MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                            std::uint32_t style) {
    if (failNextBox_) {
        failNextBox_ = false;
        throw std::bad_alloc();
    }
    return system_.MessageBox(owner, std::string(text), std::string(caption), style);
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
    if (failNextHook_) {
        failNextHook_ = false;
        throw std::bad_alloc();
    }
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
