#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/option_data.h"
#include "platform/file_system.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "store/data_file.h"
#include "store/reg_list.h"
#include "ui/logon_setting.h"
#include "ui/mausex_dlg.h"
#include "ui/option_settings.h"
#include "ui/settings_feedback.h"

namespace qm {

// How the platform spells its paths: CP932 like the program's texts, or UTF-8 where the file
// names are wide (Win32), so that a folder named with any character is found.
enum class PathText { kCp932, kUtf8 };

// Everything up to and including the last '\' or ':' of a program file's path, stepping whole
// characters (a CP932 trail byte can be 0x5C, as in 表 or ソ).
std::string DirectoryPart(std::string_view programPath, PathText text = PathText::kCp932);

// The application object: owns the store and the main window for the whole run.
class CMausexApp final : public OptionSettings, public LogonSetting {
public:
    CMausexApp(Platform& platform, FileSystem& files);

    // Start-up; false ends the program at once, without ExitInstance.
    bool InitInstance(std::string_view programPath, PathText text = PathText::kCp932);
    // The end of a run that got past start-up; the exit code.
    int ExitInstance();

    void ReadOptions();
    // What the settings file did not take is noted in `unkept`.
    void WriteOptions(UnkeptSettings& unkept);
    std::int16_t EmulationMode() const override { return options_.m_nMButEmulation; }
    // The mode takes effect in the hook at once.
    void SetEmulationMode(std::int16_t mode) override;
    std::string ExcludedPrograms() const override { return options_.m_strExcludePrograms; }
    void SetExcludedPrograms(std::string_view names) override;
    bool StartsAtLogon() override;
    bool SetStartAtLogon(bool start) override;

    // The show command the program was started with.
    void SetShowCommand(int showCommand) { showCommand_ = showCommand; }
    CRegList& Store() { return *store_; }
    // None before start-up and after a start-up that failed.
    CMausexDlg* MainWindow() const { return mainWindow_.get(); }
    const std::string& DataPath() const { return dataPath_; }
    const std::string& BackupPath() const { return backupPath_; }
    const std::string& HelpPath() const { return helpPath_; }
    const std::string& SettingsPath() const { return settingsPath_; }
    // The main window keeps references to the paths: it sees a change at once.
    void SetDataPath(std::string path) { dataPath_ = std::move(path); }
    void SetBackupPath(std::string path) { backupPath_ = std::move(path); }
    void SetHelpPath(std::string path) { helpPath_ = std::move(path); }

private:
    bool BuildPaths(const std::string& directory);
    void PlaceAndShow(Hwnd main);

    Platform& platform_;
    FileSystem& files_;
    // The show command the program was started with.
    int showCommand_ = kSwShowNormal;
    std::unique_ptr<CRegList> store_ = std::make_unique<CRegList>();
    COptionData options_;
    std::string dataPath_;
    std::string backupPath_;
    // The data file as this run last loaded or saved it.
    SaveCheck dataFileCheck_;
    std::string helpPath_;
    // As the platform spells it, for the logon command.
    std::string programPath_;
    // Beside the data file, which has to be writable anyway (unlike the Windows directory).
    std::string settingsPath_;
    std::unique_ptr<CMausexDlg> mainWindow_;
};

}  // namespace qm
