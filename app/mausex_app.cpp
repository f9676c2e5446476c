#include "app/mausex_app.h"

#include "platform/cp932_chars.h"
#include "platform/messages.h"
#include "res/string_table.h"
#include "ui/message_box.h"
#include "ui/store_feedback.h"

namespace qm {

std::string DirectoryPart(std::string_view programPath, PathText text) {
    // In UTF-8 neither byte ever occurs inside a character.
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < programPath.size();
         pos = text == PathText::kCp932 ? Cp932Next(programPath, pos) : pos + 1) {
        if (programPath[pos] == '\\' || programPath[pos] == ':') end = pos + 1;
    }
    return std::string(programPath.substr(0, end));
}

CMausexApp::CMausexApp(Platform& platform, FileSystem& files)
    : m_platform(platform), m_files(files) {}

bool CMausexApp::InitInstance(std::string_view programPath, PathText text) {
    g_strTitle = std::string(LoadStringCp932(kIdsTitle));
    if (!m_platform.ClaimSingleInstance()) {
        m_platform.MessageBeep(0);
        ShowMessage(m_platform, kNoWindow, kIdsAlreadyRunning, kErrorBoxStyle);
        return false;
    }
    const std::string directory = DirectoryPart(programPath, text);
    m_strDataPath = directory + "QUIKMN.DAT";
    m_strBackupPath = directory + "QUIKMN.BAK";
    m_strHelpPath = directory + "QUIKMN.HLP";
    m_pRegList = LoadDataShowingFailure(m_platform, m_files, m_strDataPath);

    m_pMainWnd = std::make_unique<CMausexDlg>(
        m_platform, *m_pRegList, m_strDataPath, m_strBackupPath, m_files);
    const Hwnd main = m_platform.CreateModelessDialog("MausexDlg", *m_pMainWnd);
    // A program without its window could never be closed, and would hold the single-instance
    // claim against every later start.
    if (main == kNoWindow) {
        m_pMainWnd.reset();
        return false;
    }
    m_platform.ShowWindow(main, kSwShowNormal);
    return true;
}

}  // namespace qm
