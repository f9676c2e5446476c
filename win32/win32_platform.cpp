#include "win32/win32_platform.h"

#include <memory>

#include "help/help_window.h"
#include "hook/dll/hook_dll.h"
#include "hook/dll/popup_trace.h"
#include "hook/hook_words.h"
#include "hook/msg_hook.h"
#include "hook/private_messages.h"
#include "res/control_ids.h"
#include "text/cp932_chars.h"
#include "win32/callback_failure.h"
#include "win32/cp932_text.h"
#include "win32/phrase_breaks.h"

namespace qm::win32 {

namespace {

HWND ToHwnd(Hwnd window) { return reinterpret_cast<HWND>(window); }
Hwnd FromHwnd(HWND window) { return reinterpret_cast<Hwnd>(window); }
HMENU ToHmenu(Hmenu menu) { return reinterpret_cast<HMENU>(menu); }

// Sends into other applications wait this long at most; a hung one counts as no answer.
constexpr UINT kSendTimeoutMs = 500;
// A menu read waits this long for the application to take it up; once it has, the
// application is alive, and gets as long as the program gets for a query.
constexpr DWORD kMenuReadTimeoutMs = 300;
constexpr UINT kMftRadioCheck = MFT_RADIOCHECK;
static_assert(kMftRadioCheck == qm::kMftRadioCheck);

// Hands a dialog's messages to its handler, which comes with WM_INITDIALOG's lParam.
INT_PTR RouteToHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* handler = reinterpret_cast<WindowHandler*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        handler->SetWindow(FromHwnd(window));
    }
    auto* handler = reinterpret_cast<WindowHandler*>(GetWindowLongPtrW(window, DWLP_USER));
    if (handler == nullptr) return FALSE;
    bool handled = false;
    if (message == kUmQueryButton) QM_TRACE(kTraceQueryReceived);
    if (message == kUmShowPopup) QM_TRACE(kTraceShowReceived);
    if (message == WM_ENTERMENULOOP) QM_TRACE(kTraceMenuLoop);
    if (message == WM_INITMENUPOPUP) QM_TRACE(kTracePopupShowing);
    const std::intptr_t result = Guarded(std::intptr_t{0}, message, [&] {
        return handler->WindowProc(message, wParam, lParam, handled);
    });
    if (message == kUmQueryButton) QM_TRACE(kTraceQueryHandled);
    if (message == WM_DESTROY) SetWindowLongPtrW(window, DWLP_USER, 0);
    // These answer through the procedure's own result, not DWLP_MSGRESULT.
    if (message == WM_INITDIALOG) return static_cast<INT_PTR>(result);
    if (message == WM_QUERYDRAGICON) return handled ? static_cast<INT_PTR>(result) : FALSE;
    if (!handled) return FALSE;
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteToHandler(window, message, wParam, lParam);
}

// The main window: the run ends when it is destroyed.
INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetFailureWindow(window);
    const INT_PTR result = RouteToHandler(window, message, wParam, lParam);
    if (message == WM_DESTROY) {
        SetFailureWindow(nullptr);
        PostQuitMessage(0);
    }
    return result;
}

HelpFileBytes ReadHelpFile(const std::string& path, std::size_t limit) {
    const HANDLE opened = CreateFileW(FilePathToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing ? HelpFileBytes::Status::kMissing : HelpFileBytes::Status::kUnreadable,
                {},
                false};
    }
    const OwnedHandle file(opened);
    std::string bytes(limit + 1, '\0');
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
        return {HelpFileBytes::Status::kUnreadable, {}, false};
    }
    bytes.resize(got);
    const bool cut = bytes.size() > limit;
    if (cut) bytes.resize(limit);
    return {HelpFileBytes::Status::kRead, std::move(bytes), cut};
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance)
    : instance_(instance), help_(*this, ReadHelpFile) {}

Hwnd Win32Platform::CreateModelessDialog(std::string_view templateName, WindowHandler& handler) {
    const std::wstring name = Cp932ToWide(templateName);
    return FromHwnd(CreateDialogParamW(instance_, name.c_str(), nullptr, MainDialogProc,
                                       reinterpret_cast<LPARAM>(&handler)));
}

int Win32Platform::DoModal(std::string_view templateName, Hwnd owner, WindowHandler& handler) {
    const std::wstring name = Cp932ToWide(templateName);
    return static_cast<int>(DialogBoxParamW(instance_, name.c_str(), ToHwnd(owner), DialogProc,
                                            reinterpret_cast<LPARAM>(&handler)));
}

// Wine hides a window that it has handed to the window manager only once the manager says it
// has let go of it, and waits 2 s for that; without a manager (a bare X server) every close of
// a shown window held the program's thread that long, and the window stayed on the screen,
// taking the clicks there. So the window is marked hidden without being hidden (what
// WM_SETREDRAW does) and goes from the screen when it is destroyed; what lay under it is drawn
// again.
namespace {

template <class End>
void EndOffScreen(HWND hwnd, End end) {
    RECT area{};
    const bool placed = IsWindowVisible(hwnd) && ::GetWindowRect(hwnd, &area) != FALSE;
    if (placed) SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    end();
    if (placed) RedrawWindow(nullptr, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

void Win32Platform::EndDialog(Hwnd dialog, int result) {
    const HWND hwnd = ToHwnd(dialog);
    EndOffScreen(hwnd, [hwnd, result] { ::EndDialog(hwnd, result); });
}

// The viewer is a window of the program's own, not owned by the asking window, so that it
// can lie behind or beside it.
bool Win32Platform::WinHelp(Hwnd, std::string_view helpFile, std::uint32_t command,
                            std::uintptr_t) {
    const bool done = help_.HandleCommand(command, helpFile, [this] {
        const HWND viewer = CreateDialogParamW(instance_, L"HelpDlg", nullptr, DialogProc,
                                               reinterpret_cast<LPARAM>(&help_));
        if (viewer != nullptr) WrapAtPhrases(::GetDlgItem(viewer, QM_HELP_TEXT));
        return FromHwnd(viewer);
    });
    if (done && command == kHelpIndex) {
        const HWND viewer = ToHwnd(help_.Window());
        ::ShowWindow(viewer, SW_SHOWNORMAL);
        SetForegroundWindow(viewer);
    }
    return done;
}

bool Win32Platform::IsDialogMessage(MSG& msg) {
    const HWND viewer = ToHwnd(help_.Window());
    return viewer != nullptr && IsDialogMessageW(viewer, &msg);
}

void Win32Platform::ShowWindow(Hwnd window, int showCommand) {
    ::ShowWindow(ToHwnd(window), showCommand);
    UpdateWindow(ToHwnd(window));
}

// The help viewer's close, with it over the main window, and the main window's own.
void Win32Platform::DestroyWindow(Hwnd window) {
    const HWND hwnd = ToHwnd(window);
    EndOffScreen(hwnd, [hwnd] { ::DestroyWindow(hwnd); });
}

namespace {

constexpr wchar_t kEndingEventName[] = L"Local\\QuikmnEnding-1";
// A closing copy ends within seconds (4 s under Wine without a window manager).
constexpr DWORD kEndingWaitMs = 15000;

// The copy that holds the mutex, owned by its main thread until its process ends, is waited
// for when it has said that it ends. Anyone may set the event: the wait is bounded.
bool WaitForEndingCopy(HANDLE mutex) {
    const OwnedHandle ending(OpenEventW(SYNCHRONIZE, FALSE, kEndingEventName));
    if (ending == nullptr || WaitForSingleObject(ending.get(), 0) != WAIT_OBJECT_0) return false;
    const DWORD waited = WaitForSingleObject(mutex, kEndingWaitMs);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

}  // namespace

// Elevation matters against the shell: the applications started from it run at its level, and
// the system keeps the messages of a lower level from the program's windows. (Under Wine every
// process runs elevated, the shell too.)
bool Win32Platform::RunsElevated() {
    const auto integrity = [](HANDLE process) -> DWORD {
        HANDLE token = nullptr;
        if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return 0;
        alignas(TOKEN_MANDATORY_LABEL)
            BYTE label[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
        DWORD size = 0;
        DWORD level = 0;
        if (GetTokenInformation(token, TokenIntegrityLevel, label, sizeof label, &size)) {
            const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(label)->Label.Sid;
            level = *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1u);
        }
        CloseHandle(token);
        return level;
    };
    DWORD shellProcess = 0;
    const HWND shell = GetShellWindow();
    if (shell == nullptr || GetWindowThreadProcessId(shell, &shellProcess) == 0) return false;
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellProcess));
    if (!process) return false;
    const DWORD theirs = integrity(process.get());
    return theirs != 0 && integrity(GetCurrentProcess()) > theirs;
}

bool Win32Platform::ClaimSingleInstance() {
    instanceMutex_.reset(CreateMutexW(nullptr, TRUE, L"Local\\QuikmnSingleInstance"));
    if (instanceMutex_ == nullptr) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS && !WaitForEndingCopy(instanceMutex_.get())) {
        return false;
    }
    // Left set by the copy waited for when another handle kept it: not this one's end.
    endingEvent_.reset(CreateEventW(nullptr, TRUE, FALSE, kEndingEventName));
    if (endingEvent_ != nullptr) ResetEvent(endingEvent_.get());
    // Without the section the program runs unhooked, as when the hook cannot be installed.
    sectionMade_ = QmCreateShared();
    return true;
}

void Win32Platform::AnnounceEnding() {
    if (endingEvent_ != nullptr) SetEvent(endingEvent_.get());
}

bool Win32Platform::BelongsToThisProgram(Hwnd window) {
    DWORD process = 0;
    return GetWindowThreadProcessId(ToHwnd(window), &process) != 0 &&
           process == GetCurrentProcessId();
}

std::uint32_t Win32Platform::GetExStyle(Hwnd window) {
    return static_cast<std::uint32_t>(GetWindowLongPtrW(ToHwnd(window), GWL_EXSTYLE));
}

Hwnd Win32Platform::GetParent(Hwnd window) {
    const HWND hwnd = ToHwnd(window);
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)
        return FromHwnd(GetAncestor(hwnd, GA_PARENT));
    return FromHwnd(GetWindow(hwnd, GW_OWNER));
}

namespace {

// Room for an edit's text longer than any caption (the programs never hooked, 1023 bytes).
// Not measured first: GetWindowTextLengthW would send to another application's window, which
// GetWindowTextW does not.
std::wstring WideCaption(HWND window) {
    wchar_t buffer[2048];
    const int length = GetWindowTextW(window, buffer, static_cast<int>(std::size(buffer)));
    return std::wstring(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

}  // namespace

std::string Win32Platform::GetWindowText(Hwnd window, std::size_t maxBytes) {
    const std::string caption = WideToCp932(WideCaption(ToHwnd(window)));
    return std::string(Cp932Leading(caption, maxBytes));
}

bool Win32Platform::HasCp932Caption(Hwnd window) {
    return WideToCp932Exactly(WideCaption(ToHwnd(window))).has_value();
}

std::intptr_t Win32Platform::SendMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(ToHwnd(window), message, wParam, lParam,
                             SMTO_ABORTIFHUNG | SMTO_NORMAL, kSendTimeoutMs, &answer)) {
        return 0;
    }
    return static_cast<std::intptr_t>(answer);
}

bool Win32Platform::PostMessage(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return PostMessageW(ToHwnd(window), message, wParam, lParam) != FALSE;
}

namespace {

// Where a menu read's answer is taken: made once, as large as an answer can be, and never
// filled beforehand, so that a popup neither allocates it nor touches its pages. Only the
// main window's thread reads menus.
QmMenuState* MenuStatesAnswer() {
    static const std::unique_ptr<QmMenuState[]> answer =
        std::make_unique_for_overwrite<QmMenuState[]>(kQmMaxMenuStates);
    return answer.get();
}

}  // namespace

bool Win32Platform::CollectMenuStates(Hwnd window, MenuStateTable& table) {
    QmMenuState* const states = MenuStatesAnswer();
    const int count = QmReadMenuStates(ToHwnd(window), states, kQmMaxMenuStates, kMenuReadTimeoutMs,
                                       kQueryTimeoutMs);
    for (int i = 0; i < count; ++i) table[states[i].id] = states[i].state;
    QM_TRACE(kTraceStatesCollected);
    return count >= 0;
}

std::string Win32Platform::GetMenuString(Hwnd window, std::uint16_t id, std::size_t maxBytes) {
    wchar_t title[kQmMenuTitleChars];
    const int length =
        QmReadMenuTitle(ToHwnd(window), id, title, kQmMenuTitleChars, kMenuReadTimeoutMs);
    if (length <= 0) return {};
    return std::string(Cp932Leading(WideToCp932(std::wstring_view(title, length)), maxBytes));
}

// A menu's handle is read across processes, also under Wine (its items are not).
bool Win32Platform::HasMenuBar(Hwnd topLevel) {
    return ::GetMenu(GetAncestor(ToHwnd(topLevel), GA_ROOT)) != nullptr;
}

Hmenu Win32Platform::CreatePopupMenu() { return reinterpret_cast<Hmenu>(::CreatePopupMenu()); }

void Win32Platform::AppendMenu(Hmenu menu, std::uint32_t flags, std::uint16_t id,
                               std::string_view text) {
    const std::wstring wide = Cp932ToWide(text);
    AppendMenuW(ToHmenu(menu), flags, id, (flags & MF_SEPARATOR) ? nullptr : wide.c_str());
}

void Win32Platform::CheckMenuItem(Hmenu menu, int position, std::uint32_t flags) {
    if ((flags & kMftRadioCheck) == 0) {
        ::CheckMenuItem(ToHmenu(menu), static_cast<UINT>(position), flags);
        return;
    }
    // A radio mark is the entry's type, which CheckMenuItem cannot set.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!GetMenuItemInfoW(ToHmenu(menu), static_cast<UINT>(position), TRUE, &info)) return;
    info.fType |= MFT_RADIOCHECK;
    info.fState |= MFS_CHECKED;
    SetMenuItemInfoW(ToHmenu(menu), static_cast<UINT>(position), TRUE, &info);
}

void Win32Platform::EnableMenuItem(Hmenu menu, int position, std::uint32_t flags) {
    ::EnableMenuItem(ToHmenu(menu), static_cast<UINT>(position), flags);
}

namespace {

// The top-level window of the application whose press opened the popup (the hook noted the
// window), else the window that had the keyboard before.
HWND KeyboardOwnerAfterPopup(SharedHookState& state) {
    const HWND pressed = ToHwnd(TakePressedWindow(state));
    const HWND root = pressed != nullptr ? GetAncestor(pressed, GA_ROOTOWNER) : nullptr;
    return root != nullptr ? root : GetForegroundWindow();
}

}  // namespace

// The real menu loop queues the chosen command for after it returns; the core relies on the
// command having reached the owner by then, so the choice is taken as the result and sent.
// The popup needs the keyboard while it is open (Escape); afterwards it goes back to the
// application, before the command is carried out, so that what is typed next reaches it.
// The popup is tracked by a window of the program that is never shown: the foreground the popup
// needs goes to it, and the main window, activated, would come in front of the application.
void Win32Platform::TrackPopupMenu(Hmenu menu, std::uint32_t flags, Point at, Hwnd owner) {
    QM_TRACE(kTraceTrackBegins);
    const HWND hwnd = ToHwnd(owner);
    const HWND tracker = PopupTracker();
    const HWND giveBack = KeyboardOwnerAfterPopup(HookState());
    SetForegroundWindow(tracker != nullptr ? tracker : hwnd);
    QM_TRACE(kTraceForegroundTaken);
    const UINT chosen =
        static_cast<UINT>(::TrackPopupMenu(ToHmenu(menu), flags | TPM_RETURNCMD, at.x, at.y, 0,
                                           tracker != nullptr ? tracker : hwnd, nullptr));
    PostMessageW(tracker != nullptr ? tracker : hwnd, WM_NULL, 0, 0);
    if (giveBack != nullptr && giveBack != hwnd) SetForegroundWindow(giveBack);
    if (chosen != 0) SendMessageW(hwnd, WM_COMMAND, chosen, 0);
}

// Made at the first popup; none when the system has no room for it (the main window tracks it).
HWND Win32Platform::PopupTracker() {
    if (popupTracker_) return popupTracker_.get();
    constexpr wchar_t kClass[] = L"QuikmnPopupTracker";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance_;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    popupTracker_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP, 0, 0, 0, 0,
                                        nullptr, nullptr, instance_, nullptr));
    return popupTracker_.get();
}

// The program is per-monitor DPI aware (its manifest), so this is in pixels, as TrackPopupMenu
// takes them, also when the clicked application is scaled and its messages' points are not.
Point Win32Platform::GetCursorPos() {
    POINT at{};
    if (!::GetCursorPos(&at)) {
        // Refused while another desktop has the input: the last point this thread retrieved.
        return UnpackPoint(GetMessagePos());
    }
    return {static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y)};
}

void Win32Platform::DestroyMenu(Hmenu menu) { ::DestroyMenu(ToHmenu(menu)); }

SharedHookState& Win32Platform::HookState() { return *QmHookState(); }

// The 32-bit applications are hooked by the companion; without it they only get no popup.
bool Win32Platform::HookApplications(HWND main) {
    if (!QmInstallHook(main)) return false;
    companion_.Start(main);
    return true;
}

void Win32Platform::OnSectionMadeLater(HWND main) {
    sectionMade_ = kQmSectionMade;
    if (!HookApplications(main)) {
        PostMessageW(main, kUmHookTrouble, static_cast<WPARAM>(HookTrouble::kNotInstalled), 0);
    }
}

bool Win32Platform::InstallMessageHook(Hwnd main) {
    const HWND hwnd = ToHwnd(main);
    if (sectionMade_ != kQmSectionNameTaken) return HookApplications(hwnd);
    // Told why; the hook comes once the name is free again.
    PostMessageW(hwnd, kUmHookTrouble, static_cast<WPARAM>(HookTrouble::kNameTaken), 0);
    sectionRetry_.Start(hwnd);
    return true;
}

void Win32Platform::RemoveMessageHook() {
    sectionRetry_.Stop();
    companion_.Stop();
    QmRemoveHook();
}

void Win32Platform::FollowExcludedPrograms() {
    QmFollowListChange();
    companion_.FollowListChange();
}

int Win32Platform::MessageBox(Hwnd owner, std::string_view text, std::string_view caption,
                              std::uint32_t style) {
    return MessageBoxW(ToHwnd(owner), Cp932ToWide(text).c_str(), Cp932ToWide(caption).c_str(),
                       style);
}

void Win32Platform::MessageBeep(std::uint32_t type) { ::MessageBeep(type); }

void Win32Platform::SetCursor(SystemCursor cursor) {
    const wchar_t* shape = cursor == SystemCursor::kWait     ? IDC_WAIT
                           : cursor == SystemCursor::kSizeNs ? IDC_SIZENS
                                                             : IDC_ARROW;
    ::SetCursor(LoadCursorW(nullptr, shape));
}

}  // namespace qm::win32
