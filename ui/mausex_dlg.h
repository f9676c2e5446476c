#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/window_handler.h"
#include "popup/popup_controller.h"
#include "res/string_ids.h"
#include "store/data_file.h"
#include "store/reg_list.h"
#include "ui/app_lists.h"
#include "ui/list_drag.h"
#include "ui/logon_setting.h"
#include "ui/option_settings.h"
#include "ui/refused_apps.h"
#include "ui/settings_feedback.h"

namespace qm {

class CMenuRegDlg;
class ChordWatcher;
class ForegroundNoter;

// The main window: the receiving end of the hook's private messages and of popup commands.
class CMausexDlg final : public WindowHandler {
public:
    // The store, the paths of the data file, its backup, the settings file and the help file,
    // the files and the emulation mode belong to the application object and outlive the
    // window.
    CMausexDlg(Platform& platform, CRegList& store, const std::string& dataPath,
               const std::string& backupPath, SaveCheck& dataFileCheck,
               const std::string& settingsPath, FileSystem& files, const std::string& helpPath,
               OptionSettings& options, LogonSetting& logon)
        : platform_(platform),
          store_(store),
          dataPath_(dataPath),
          backupPath_(backupPath),
          dataFileCheck_(dataFileCheck),
          settingsPath_(settingsPath),
          files_(files),
          helpPath_(helpPath),
          options_(options),
          logon_(logon),
          lists_(platform, platform, platform, platform, store),
          popup_(platform, platform, platform, platform, platform, platform, platform) {}
    CMausexDlg(const CMausexDlg&) = delete;
    CMausexDlg& operator=(const CMausexDlg&) = delete;

    void SetWindow(Hwnd window) override;
    // The message map; running out of memory in a handler is told in a box it owns.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                             bool& handled) override;

    // The close for a start-up that failed once the window existed: no question, no settings.
    void AbandonStartup();
    // True when the store is on the disk.
    bool SaveData();
    // What the close could not write into the settings file; the application object adds what
    // it could not write itself and tells it all.
    UnkeptSettings& UnkeptAtClose() { return unkept_; }

    Hwnd Window() const { return window_; }
    // The combobox of registrations and the two item lists.
    AppLists& Lists() { return lists_; }
    const PopupController& Popup() const { return popup_; }
    Hicon Icon() const { return icon_; }
    // The drag procedure in front of the lists while they are subclassed.
    const ListDragProc* ListDrag() const { return listDrag_.get(); }
    // The registration dialog that caught commands and the selection go to while it runs.
    CMenuRegDlg* RegistrationDialog() const { return regDialog_; }
    void AttachRegistrationDialog(CMenuRegDlg* dialog) { regDialog_ = dialog; }

    // True when the command was a popup choice and has been posted to the target.
    bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);

private:
    std::intptr_t Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                           bool& handled);
    // WM_COMMAND from a control or a button; false leaves it to the default processing.
    bool OnControlCommand(int id, std::uint16_t code);

    bool OnInitDialog();
    void OnClose();
    // The save question; false when the user cancels the close.
    bool AskToSave();
    // The hook, installed at initialisation and while not paused; told when it cannot be.
    void InstallHook();
    void RemoveHook();
    void WritePlacement();
    // The application chosen at the last close selected again, else the first; an empty
    // combobox and empty lists would look like lost registrations. Written back at the close.
    void SelectLastApp();
    void WriteLastApp();

    void OnSelChangeApp();
    // The options button: the options dialog; the help button: the About dialog.
    void OnOption();
    void OnHelp();

    // Drag-to-reorder: the lists subclassed at initialisation, given back at close.
    void SubclassLists();
    void RestoreListProcs();
    std::intptr_t OnMoveItem(std::uintptr_t wParam, std::intptr_t lParam);

    // Posted at initialisation, so handled once the window is shown: the hook, the window's
    // icon and the notification-area icon (the shell's DLL and its answer would hold the window
    // up): none of them is needed to see the window, and each costs the window system many calls.
    static constexpr std::uint32_t kUmWindowShown = kWmUser + 8;
    void OnWindowShown();
    // The notification-area icon, removed at close, and its menu; added again, or at last,
    // whenever the shell makes its task bar anew.
    void AddNotifyIcon();
    void OnNotifyIcon(std::intptr_t mouseMessage);
    void ShowNotifyMenu();
    void ShowMainWindow();
    // The icon and the tip as the pause shows them.
    Hicon NotifyIconNow() const;
    std::string NotifyTipNow() const;
    // Paused, no application gets the popup or the capture: the hook is removed.
    void SetPaused(bool paused);

    // The icons, loaded once the window is shown and destroyed at close; the program's drawn
    // while minimised, the paused one in the notification area while paused.
    void LoadMainIcon();
    void DestroyMainIcon();
    // False leaves the message to the default processing.
    bool OnPaint();
    bool OnEraseBkgnd();
    Hicon OnQueryDragIcon() const { return icon_; }

    // What keeps the hook from some applications, told once a run for each kind.
    void OnHookTrouble(std::uintptr_t trouble, std::intptr_t lParam);
    // Once for each window of a process that keeps the hook out and is registered now; and
    // before a registration, once for each such window, as its menu cannot be caught.
    void TellRefusedRegistered();
    void TellRefusedToRegister();
    std::intptr_t OnQueryButton(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnShowPopup(std::uintptr_t wParam, std::intptr_t lParam);

    // Capture mode and the registration dialog.
    void OnMenuRegister();
    std::intptr_t OnMenuCaptured(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnChordCaptured(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnCaptureForeground(std::uintptr_t wParam);
    // The keyboard watched for chords, and the mouse for the applications it goes to, while
    // capture runs and the program is not paused.
    void WatchKeys(bool on);

    // The item commands.
    void OnEditItem();
    void OnDeleteItem();
    void OnDeleteAll();
    void OnSeparator();
    // The buttons that cannot act now greyed: the item commands without a selected row (項目編集
    // on a separator too), 全削除 without a selected application, データ保管 with nothing
    // changed. After every command and every change of the lists.
    void UpdateButtons();
    // A user error: a beep, then the text in an error box.
    void UserError(StringId text);

    Platform& platform_;
    CRegList& store_;
    const std::string& dataPath_;
    const std::string& backupPath_;
    SaveCheck& dataFileCheck_;
    const std::string& settingsPath_;
    FileSystem& files_;
    const std::string& helpPath_;
    OptionSettings& options_;
    LogonSetting& logon_;
    AppLists lists_;
    PopupController popup_;

    Hwnd window_ = kNoWindow;
    // The registration dialog while it runs from the main window.
    // While the registration dialog runs: the hook's capture flag is ours.
    CMenuRegDlg* regDialog_ = nullptr;
    ChordWatcher* chordWatcher_ = nullptr;        // while capture runs
    ForegroundNoter* foregroundNoter_ = nullptr;  // likewise
    bool keysWatched_ = false;
    bool foregroundWatched_ = false;
    Hicon icon_ = 0;
    Hicon pausedIcon_ = 0;
    std::unique_ptr<ListDragProc> listDrag_;
    bool hookInstalled_ = false;
    unsigned hookTroubleTold_ = 0;  // a bit per HookTrouble told
    RefusedApps refused_;
    bool paused_ = false;
    UnkeptSettings unkept_;
    // The shell's word that its task bar was made anew: the icon is added again.
    std::uint32_t taskbarCreated_ = 0;
};

}  // namespace qm
