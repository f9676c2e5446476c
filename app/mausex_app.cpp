#include "app/mausex_app.h"

#include "platform/messages.h"
#include "res/string_table.h"
#include "ui/message_box.h"
#include "ui/store_feedback.h"

namespace qm {

std::string DirectoryPart(std::string_view programPath) {
    const std::size_t end = programPath.find_last_of("\\:");
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : programPath.substr(0, end + 1));
}

CMausexApp::CMausexApp(Platform& platform, FileSystem& files)
    : m_platform(platform), m_files(files) {}

void CMausexApp::SetEmulationMode(std::int16_t mode) {
    m_options.m_nMButEmulation = mode;
    m_platform.HookState().m_nMButEmulation = mode;
}

bool CMausexApp::InitInstance(std::string_view programPath) {
    g_strTitle = std::string(LoadStringCp932(kIdsTitle));
    if (!m_platform.ClaimSingleInstance()) {
        m_platform.MessageBeep(0);
        ShowMessage(m_platform, kNoWindow, kIdsAlreadyRunning, kErrorBoxStyle);
        return false;
    }
    const std::string directory = DirectoryPart(programPath);
    m_strDataPath = directory + "QUIKMN.DAT";
    m_strBackupPath = directory + "QUIKMN.BAK";
    m_strHelpPath = directory + "QUIKMN.HLP";
    m_pRegList = LoadDataShowingFailure(m_platform, m_files, m_strDataPath);

    m_pMainWnd = std::make_unique<CMausexDlg>(
        m_platform, *m_pRegList, m_strDataPath, m_strBackupPath, m_files, m_strHelpPath, *this);
    const Hwnd main = m_platform.CreateModelessDialog("MausexDlg", *m_pMainWnd);
    if (main != kNoWindow) {
        m_platform.ShowWindow(main, kSwShowNormal);
    }
    return true;
}

}  // namespace qm
