#include "app/mausex_app.h"

#include <new>

#include "platform/cp932_chars.h"
#include "platform/messages.h"
#include "platform/shared_hook_state.h"
#include "res/string_table.h"
#include "settings/screen_fit.h"
#include "settings/settings_file.h"
#include "settings/start_at_logon.h"
#include "store/program_names.h"
#include "ui/message_box.h"
#include "ui/store_feedback.h"

namespace qm {

namespace {

constexpr std::string_view kOptionSection = "Option";
constexpr std::string_view kEmulationKey = "MButEmulation";
constexpr std::string_view kExcludeKey = "ExcludePrograms";
// Room for one byte more than the hook's list holds, to tell a longer value.
constexpr std::size_t kExcludeBufferSize = SharedProgramList::kMaxBytes + 2;
// Start commands that already say how the window shows: minimised, maximised and the like.
constexpr int kShowCommandChosenBits = 0x0002 | 0x0004;

}  // namespace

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
    m_strProgramPath = programPath;
    if (!m_platform.ClaimSingleInstance()) {
        m_platform.MessageBeep(0);
        ShowMessage(m_platform, kNoWindow, kIdsAlreadyRunning, kErrorBoxStyle);
        return false;
    }
    if (BuildPaths(DirectoryPart(programPath, text))) {
        m_pRegList = LoadDataShowingFailure(m_platform, m_platform, m_files,
                                            {m_strDataPath, m_strBackupPath}, m_dataFileCheck);
    }

    try {
        ReadOptions();
        SetEmulationMode(m_options.m_nMButEmulation);
        // Before the hook is installed: no thread of these programs is ever hooked.
        m_platform.HookState().g_excludedPrograms.Write(m_options.m_strExcludePrograms);
        m_pMainWnd = std::make_unique<CMausexDlg>(
            m_platform, *m_pRegList, m_strDataPath, m_strBackupPath, m_dataFileCheck,
            m_strSettingsPath, m_files, m_strHelpPath, *this, *this);
        const Hwnd main = m_platform.CreateModelessDialog("MausexDlg", *m_pMainWnd);
        if (main == kNoWindow) throw std::bad_alloc();  // the system is out of resources
        PlaceAndShow(main);
    } catch (const std::bad_alloc&) {
        ShowMessage(m_platform, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
        if (m_pMainWnd) m_pMainWnd->AbandonStartup();
        m_pMainWnd.reset();
        return false;
    }
    return true;
}

bool CMausexApp::BuildPaths(const std::string& directory) {
    try {
        m_strDataPath = directory + "QUIKMN.DAT";
        m_strBackupPath = directory + "QUIKMN.BAK";
        m_strHelpPath = directory + "QUIKMN.HLP";
        m_strSettingsPath = directory + std::string(kSettingsFileName);
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessage(m_platform, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
        return false;
    }
}

void CMausexApp::PlaceAndShow(Hwnd main) {
    int showCommand = m_nCmdShow;
    if ((showCommand & kShowCommandChosenBits) == 0 &&
        ReadMainWndIconic(m_platform, m_strSettingsPath)) {
        showCommand = kSwMinimize;
    }
    const StoredPosition position = ReadMainWndPosition(m_platform, m_strSettingsPath);
    if (position.IsSet()) {
        const Rect now = m_platform.GetWindowRect(main);
        const Rect stored{position.x, position.y, position.x + Width(now),
                          position.y + Height(now)};
        const Rect fitted = FitOnScreen(stored, m_platform.GetWorkAreas());
        m_platform.SetWindowPos(main, fitted.left, fitted.top,
                                kSwpNoSize | kSwpNoZOrder | kSwpNoRedraw);
    }
    m_platform.ShowWindow(main, showCommand);
}

int CMausexApp::ExitInstance() {
    try {
        WriteOptions();
    } catch (const std::bad_alloc&) {
        ShowMessage(m_platform, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
    }
    return 0;
}

void CMausexApp::ReadOptions() {
    m_options.m_nMButEmulation =
        GetProfileInt(m_platform, kOptionSection, kEmulationKey, 0, m_strSettingsPath);
    std::string names = m_platform.GetPrivateProfileString(kOptionSection, kExcludeKey, "",
                                                           kExcludeBufferSize, m_strSettingsPath);
    if (names.size() > SharedProgramList::kMaxBytes) {
        names = WholeNamesWithin(names, SharedProgramList::kMaxBytes);
        ShowMessage(m_platform, kNoWindow, kIdsExcludeListTooLong, kErrorBoxStyle);
    }
    m_options.m_strExcludePrograms = std::move(names);
}

void CMausexApp::WriteOptions() {
    std::string text;
    m_platform.WritePrivateProfileString(kOptionSection, kEmulationKey,
                                         IntToString(text, m_options.m_nMButEmulation),
                                         m_strSettingsPath);
    if (m_options.m_bExcludeProgramsChanged) {
        m_platform.WritePrivateProfileString(kOptionSection, kExcludeKey,
                                             m_options.m_strExcludePrograms, m_strSettingsPath);
    }
}

void CMausexApp::SetExcludedPrograms(std::string_view names) {
    if (names.size() > SharedProgramList::kMaxBytes) {
        names = WholeNamesWithin(names, SharedProgramList::kMaxBytes);
    }
    if (names == m_options.m_strExcludePrograms) return;
    m_options.m_strExcludePrograms = std::string(names);
    m_options.m_bExcludeProgramsChanged = true;
    m_platform.HookState().g_excludedPrograms.Write(names);
}

bool CMausexApp::StartsAtLogon() { return qm::StartsAtLogon(m_platform, m_strProgramPath); }

bool CMausexApp::SetStartAtLogon(bool start) {
    return qm::SetStartAtLogon(m_platform, m_strProgramPath, start);
}

void CMausexApp::SetEmulationMode(std::int16_t mode) {
    m_options.m_nMButEmulation = mode;
    m_platform.HookState().m_nMButEmulation = mode;
}

}  // namespace qm
