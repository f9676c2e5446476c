#include "app/mausex_app.h"

#include <new>

#include "hook/hook_words.h"
#include "platform/messages.h"
#include "platform/shared_hook_state.h"
#include "res/string_table.h"
#include "settings/screen_fit.h"
#include "settings/settings_file.h"
#include "settings/start_at_logon.h"
#include "settings/window_places.h"
#include "text/cp932_chars.h"
#include "text/program_names.h"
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
    : platform_(platform), files_(files) {}

bool CMausexApp::InitInstance(std::string_view programPath, PathText text) {
    programPath_ = programPath;
    if (!platform_.ClaimSingleInstance()) {
        platform_.MessageBeep(0);
        ShowMessage(platform_, kNoWindow, kIdsAlreadyRunning, kErrorBoxStyle);
        return false;
    }
    if (BuildPaths(DirectoryPart(programPath, text))) {
        store_ = LoadDataShowingFailure(platform_, platform_, files_, {dataPath_, backupPath_},
                                        dataFileCheck_);
    }

    try {
        ReadOptions();
        SetEmulationMode(options_.m_nMButEmulation);
        // Before the hook is installed: no thread of these programs is ever hooked.
        qm::SetExcludedPrograms(platform_.HookState(), options_.m_strExcludePrograms);
        mainWindow_ =
            std::make_unique<CMausexDlg>(platform_, *store_, dataPath_, backupPath_, dataFileCheck_,
                                         settingsPath_, files_, helpPath_, *this, *this);
        const Hwnd main = platform_.CreateModelessDialog("MausexDlg", *mainWindow_);
        if (main == kNoWindow) throw std::bad_alloc();  // the system is out of resources
        PlaceAndShow(main);
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
        if (mainWindow_) mainWindow_->AbandonStartup();
        mainWindow_.reset();
        return false;
    }
    return true;
}

bool CMausexApp::BuildPaths(const std::string& directory) {
    try {
        dataPath_ = directory + "QUIKMN.DAT";
        backupPath_ = directory + "QUIKMN.BAK";
        helpPath_ = directory + "QUIKMN.HLP";
        settingsPath_ = directory + std::string(kSettingsFileName);
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
        return false;
    }
}

void CMausexApp::PlaceAndShow(Hwnd main) {
    int showCommand = showCommand_;
    if ((showCommand & kShowCommandChosenBits) == 0 &&
        ReadMainWndIconic(platform_, settingsPath_)) {
        showCommand = kSwMinimize;
    }
    const StoredPosition position = ReadMainWndPosition(platform_, settingsPath_);
    const Rect now = platform_.GetWindowRect(main);
    const Rect placed = position.IsSet()
                            ? FitOnScreen({position.x, position.y, position.x + Width(now),
                                           position.y + Height(now)},
                                          platform_.GetWorkAreas())
                            : InCorner(now, platform_.GetWorkAreas());
    platform_.SetWindowPos(main, placed.left, placed.top, kSwpNoSize | kSwpNoZOrder | kSwpNoRedraw);
    platform_.ShowWindow(main, showCommand);
}

// Whatever the settings file did not take at the close, told once.
int CMausexApp::ExitInstance() {
    try {
        UnkeptSettings none;
        UnkeptSettings& unkept = mainWindow_ ? mainWindow_->UnkeptAtClose() : none;
        WriteOptions(unkept);
        unkept.Tell(platform_, kNoWindow, kSettingsFileName);
    } catch (const std::bad_alloc&) {
        ShowMessage(platform_, kNoWindow, kIdsMemoryError, kErrorBoxStyle);
    }
    return 0;
}

void CMausexApp::ReadOptions() {
    options_.m_nMButEmulation =
        GetProfileInt(platform_, kOptionSection, kEmulationKey, 0, settingsPath_);
    std::string names = platform_.GetPrivateProfileString(kOptionSection, kExcludeKey, "",
                                                          kExcludeBufferSize, settingsPath_);
    if (names.size() > SharedProgramList::kMaxBytes) {
        names = WholeNamesWithin(names, SharedProgramList::kMaxBytes);
        ShowMessage(platform_, kNoWindow, kIdsExcludeListTooLong, kErrorBoxStyle);
    }
    options_.m_strExcludePrograms = std::move(names);
}

void CMausexApp::WriteOptions(UnkeptSettings& unkept) {
    std::string text;
    if (!platform_.WritePrivateProfileString(kOptionSection, kEmulationKey,
                                             IntToString(text, options_.m_nMButEmulation),
                                             settingsPath_)) {
        unkept.Note(SettingsPart::kEmulation);
    }
    if (options_.m_bExcludeProgramsChanged &&
        !platform_.WritePrivateProfileString(kOptionSection, kExcludeKey,
                                             options_.m_strExcludePrograms, settingsPath_)) {
        unkept.Note(SettingsPart::kExcludedPrograms);
    }
}

void CMausexApp::SetExcludedPrograms(std::string_view names) {
    if (names.size() > SharedProgramList::kMaxBytes) {
        names = WholeNamesWithin(names, SharedProgramList::kMaxBytes);
    }
    if (names == options_.m_strExcludePrograms) return;
    options_.m_strExcludePrograms = std::string(names);
    options_.m_bExcludeProgramsChanged = true;
    qm::SetExcludedPrograms(platform_.HookState(), names);
    platform_.FollowExcludedPrograms();
}

bool CMausexApp::StartsAtLogon() { return qm::StartsAtLogon(platform_, programPath_); }

bool CMausexApp::SetStartAtLogon(bool start) {
    return qm::SetStartAtLogon(platform_, programPath_, start);
}

void CMausexApp::SetEmulationMode(std::int16_t mode) {
    options_.m_nMButEmulation = mode;
    qm::SetEmulationMode(platform_.HookState(), mode);
}

}  // namespace qm
