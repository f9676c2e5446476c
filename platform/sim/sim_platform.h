#pragma once

#include <map>
#include <vector>

#include "hook/msg_hook.h"
#include "hook/shared_state.h"
#include "platform/menu_access.h"
#include "platform/platform.h"
#include "platform/sim/sim_system.h"

namespace qm::sim {

// Menus read straight from the simulation, which keeps every task's menus in one place.
class SimMenuAccess final : public MenuAccess {
public:
    explicit SimMenuAccess(SimSystem& system) : system_(system) {}
    Hmenu GetMenu(Hwnd window) override { return system_.GetMenu(window); }
    Hmenu GetSubMenu(Hmenu menu, int position) override {
        return system_.GetSubMenu(menu, position);
    }
    int GetMenuItemCount(Hmenu menu) override { return system_.GetMenuItemCount(menu); }
    std::uint16_t GetMenuItemID(Hmenu menu, int position) override {
        return system_.GetMenuItemID(menu, position);
    }
    std::uint32_t GetMenuState(Hmenu menu, std::uint16_t id, std::uint32_t) override {
        return system_.GetMenuState(menu, id);
    }

private:
    SimSystem& system_;
};

// The platform as the program's task sees it in the simulation.
class SimPlatform final : public Platform, private HookHost {
public:
    SimPlatform(SimSystem& system, TaskId task) : system_(system), task_(task), menus_(system) {}
    ~SimPlatform() override;

    SimSystem& System() { return system_; }
    TaskId Task() const { return task_; }

    Hwnd CreateModelessDialog(std::string_view templateName, WindowHandler& handler) override;
    void ShowWindow(Hwnd window, int showCommand) override;
    void DestroyWindow(Hwnd window) override;
    bool ClaimSingleInstance() override;
    const std::vector<Hwnd>& ShownWindows() const { return shown_; }
    // The show command a window was last shown with; -1 before it was shown.
    int ShowCommandOf(Hwnd window) const;

    // The program's top-level windows start where their template puts them; a dialog unit is
    // one and a half pixels across and two down.
    Rect GetWindowRect(Hwnd window) override;
    bool IsIconic(Hwnd window) override;
    void SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) override;
    std::vector<Rect> GetWorkAreas() override { return workAreas_; }
    void SetWorkAreas(std::vector<Rect> areas) { workAreas_ = std::move(areas); }
    // The user minimises or restores a window.
    void SetIconic(Hwnd window, bool iconic);

    std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultText, std::size_t bufferSize,
                                        std::string_view fileName) override;
    bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                   std::string_view value, std::string_view fileName) override;

    bool BelongsToThisProgram(Hwnd window) override { return system_.TaskOf(window) == task_; }
    std::uint32_t GetExStyle(Hwnd window) override { return system_.GetExStyle(window); }
    Hwnd GetParent(Hwnd window) override { return system_.GetParent(window); }
    std::string GetWindowText(Hwnd window, std::size_t maxBytes) override;

    std::intptr_t SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        return system_.SendMessage(window, message, wParam, lParam);
    }
    bool PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        return system_.PostMessage(window, message, wParam, lParam);
    }

    Hmenu GetMenu(Hwnd window) override { return system_.GetMenu(window); }
    void CollectMenuStates(Hwnd window, MenuStateTable& table) override;

    Hmenu CreatePopupMenu() override;
    void AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                    std::string_view text) override {
        system_.AppendMenu(menu, flags, id, std::string(text));
    }
    void CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) override {
        system_.SetMenuState(menu, flags, position, kMfChecked, flags);
    }
    void EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) override {
        system_.SetMenuState(menu, flags, position, kMfGrayed | kMfDisabled, flags);
    }
    void TrackPopupMenu(Hmenu menu, std::uint32_t, Point at, Hwnd owner) override {
        system_.TrackPopupMenu(menu, at, owner);
    }
    void DestroyMenu(Hmenu menu) override { system_.DestroyMenu(menu); }

    SharedHookState& HookState() override { return state_; }
    bool InstallMessageHook() override;
    void RemoveMessageHook() override;

    int MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                   std::uint32_t style) override;
    void MessageBeep(std::uint32_t type) override { system_.MessageBeep(type); }
    void SetCursor(SystemCursor cursor) override { system_.SetCursor(cursor); }

    // Test switches: the next popup menu cannot be created; the next caption read runs out of
    // memory.
    void FailNextPopupCreation() { failNextPopup_ = true; }
    void FailNextCaptionRead() { failNextCaption_ = true; }
    // The next dialog cannot be created; the profile access numbered `n` (0 the next one),
    // the next hook installation and the next message box run out of memory.
    void FailNextDialogCreation() { failNextDialog_ = true; }
    void FailProfileAccess(int n) { profileAccessesToFailure_ = n; }
    void FailNextHookInstallation() { failNextHook_ = true; }
    void FailNextMessageBox() { failNextBox_ = true; }

private:
    std::intptr_t CallNextHook(int code, std::uintptr_t wParam, Msg* record) noexcept override;
    std::intptr_t SendToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) noexcept override;
    void PostToMain(Hwnd main, std::uint32_t message, std::uintptr_t wParam,
                    std::intptr_t lParam) noexcept override;

    SimSystem& system_;
    TaskId task_;
    SimMenuAccess menus_;
    SharedHookState state_;
    HookHandle hook_ = 0;
    void CountProfileAccess();

    struct Placement {
        Rect rect;
        bool iconic = false;
        int showCommand = -1;
    };

    bool failNextPopup_ = false;
    bool failNextCaption_ = false;
    bool failNextDialog_ = false;
    bool failNextHook_ = false;
    bool failNextBox_ = false;
    int profileAccessesToFailure_ = -1;
    bool nameClaimed_ = false;
    std::vector<Hwnd> shown_;
    std::map<Hwnd, Placement> placements_;
    std::vector<Rect> workAreas_{{0, 0, 1024, 738}};  // a 1024 x 768 screen and its task bar
};

}  // namespace qm::sim
