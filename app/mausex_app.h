#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "store/file_system.h"
#include "store/reg_list.h"
#include "ui/mausex_dlg.h"

namespace qm {

// How the platform spells its paths: CP932 like the program's texts, or UTF-8 where the file
// names are wide (Win32), so that a folder named with any character is found.
enum class PathText { kCp932, kUtf8 };

// Everything up to and including the last '\' or ':' of a program file's path, stepping whole
// characters (a CP932 trail byte can be 0x5C, as in 表 or ソ).
std::string DirectoryPart(std::string_view programPath, PathText text = PathText::kCp932);

// The application object: owns the store and the main window for the whole run.
class CMausexApp {
public:
    CMausexApp(Platform& platform, FileSystem& files);

    // Start-up; false ends the program at once (another copy runs, or the main window could
    // not be made).
    bool InitInstance(std::string_view programPath, PathText text = PathText::kCp932);
    int ExitInstance() { return 0; }

    Platform& m_platform;
    FileSystem& m_files;
    std::unique_ptr<CRegList> m_pRegList = std::make_unique<CRegList>();
    std::string m_strDataPath;
    std::string m_strBackupPath;
    std::string m_strHelpPath;
    std::unique_ptr<CMausexDlg> m_pMainWnd;
};

}  // namespace qm
