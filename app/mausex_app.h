#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/option_data.h"
#include "platform/platform.h"
#include "store/file_system.h"
#include "store/reg_list.h"
#include "ui/emulation_setting.h"
#include "ui/mausex_dlg.h"

namespace qm {

// Everything up to and including the last '\' or ':' of a program file's path.
std::string DirectoryPart(std::string_view programPath);

// The application object: owns the store and the main window for the whole run.
class CMausexApp final : public EmulationSetting {
public:
    CMausexApp(Platform& platform, FileSystem& files);

    // Start-up; false ends the program at once (another copy runs).
    bool InitInstance(std::string_view programPath);
    int ExitInstance() { return 0; }
    std::int16_t EmulationMode() const override { return m_options.m_nMButEmulation; }
    // The mode in the options and in the hook's shared word at once.
    void SetEmulationMode(std::int16_t mode) override;

    Platform& m_platform;
    FileSystem& m_files;
    std::unique_ptr<CRegList> m_pRegList = std::make_unique<CRegList>();
    COptionData m_options;
    std::string m_strDataPath;
    std::string m_strBackupPath;
    std::string m_strHelpPath;
    std::unique_ptr<CMausexDlg> m_pMainWnd;
};

}  // namespace qm
