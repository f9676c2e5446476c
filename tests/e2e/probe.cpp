// e2e-probe: the end-to-end tests' eyes inside Wine. It reads what a person would see: window
// captions and places, an edit control's text, a menu's states and the open popup's entries.
// Menus are read inside their own process through the hook DLL, as the program itself does.
// Every answer is UTF-8 on stdout; exit 1 when the thing asked for is not there. Started with
// "serve" it stays up and answers requests on its standard streams (json_lines.h).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hook/dll/hook_dll.h"
#include "hook/dll/popup_trace.h"
#include "hook/dll/shared_section.h"
#include "json_lines.h"
#include "probe_hook.h"
#include "utf8_text.h"

namespace {

// What a command prints: written out at once on the command line (so that a watcher's lines
// come as they happen), or returned as one answer when serving.
std::string g_out;
bool g_serving = false;

void Flush() {
    if (g_serving) return;
    std::fwrite(g_out.data(), 1, g_out.size(), stdout);
    std::fflush(stdout);
    g_out.clear();
}

__attribute__((format(printf, 1, 2))) void Print(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        const std::size_t end = g_out.size();
        g_out.resize(end + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(g_out.data() + end, static_cast<std::size_t>(n) + 1, format, again);
        g_out.resize(end + static_cast<std::size_t>(n));
    }
    va_end(again);
}

std::wstring Caption(HWND window) {
    wchar_t buffer[512];
    const int n = GetWindowTextW(window, buffer, 512);
    return std::wstring(buffer, n > 0 ? n : 0);
}

HWND Window(const wchar_t* caption) { return FindWindowW(nullptr, caption); }

HWND FirstChild(HWND parent, const wchar_t* className) {
    return FindWindowExW(parent, nullptr, className, nullptr);
}

HWND OpenPopup() {
    for (HWND w = FindWindowW(L"#32768", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (IsWindowVisible(w)) return w;
    }
    return nullptr;
}

int Fail(const char* what) {
    Print("none %s\n", what);
    return 1;
}

// The top-level window with this caption; `owned` picks an owned one (a message box, a modal
// dialog) or an unowned one (the main window), since a box bears the main window's caption.
HWND TopLevel(const wchar_t* caption, bool owned) {
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, caption); w;
         w = FindWindowExW(nullptr, w, nullptr, caption)) {
        if (IsWindowVisible(w) && (GetWindow(w, GW_OWNER) != nullptr) == owned) return w;
    }
    return nullptr;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    const int n = GetClassNameW(window, name, 64);
    return std::wstring(name, n > 0 ? n : 0);
}

// Sent, not GetWindowText: that answers another process's control from its window record.
std::wstring SentText(HWND window) {
    std::wstring text(65536, L'\0');
    const LRESULT n =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

// A dialog control: its rectangle on the screen, whether it is enabled, and its text (for a
// combobox the selected entry's, for an edit the selected part, then '|' and the whole text).
int PrintItem(HWND dialog, int id) {
    HWND item = dialog ? GetDlgItem(dialog, id) : nullptr;
    RECT r;
    if (!item || !GetWindowRect(item, &r)) return Fail("item");
    std::wstring text = SentText(item);
    if (ClassOf(item) == L"Edit") {
        DWORD start = 0, end = 0;
        SendMessageW(item, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::size_t from = std::min<std::size_t>(start, text.size());
        const std::size_t to = std::min<std::size_t>(end, text.size());
        text = text.substr(from, to > from ? to - from : 0) + L"|" + text;
    }
    Print("%ld %ld %ld %ld %s %s\n", r.left, r.top, r.right, r.bottom,
          IsWindowEnabled(item) ? "enabled" : "disabled", Utf8(text).c_str());
    return 0;
}

// The rows of a list box or the entries of a combobox, one a line.
int PrintRows(HWND dialog, int id) {
    HWND item = dialog ? GetDlgItem(dialog, id) : nullptr;
    if (!item) return Fail("item");
    const bool combo = ClassOf(item) == L"ComboBox";
    const LRESULT count = SendMessageW(item, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring row(static_cast<std::size_t>(
                             SendMessageW(item, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0)) +
                             1,
                         L'\0');
        const LRESULT n = SendMessageW(item, combo ? CB_GETLBTEXT : LB_GETTEXT, i,
                                       reinterpret_cast<LPARAM>(row.data()));
        row.resize(static_cast<std::size_t>(n > 0 ? n : 0));
        Print("%s\n", Utf8(row).c_str());
    }
    return 0;
}

// An open message box of the program: its text on one line (a line break written as "\n"),
// then per button its identifier and centre.
// A box the program shows before its main window exists is owned by no window; the main
// window, a dialog too, has controls a box has not (its combobox).
HWND MessageBoxWindow(const wchar_t* caption) {
    if (HWND owned = TopLevel(caption, true); owned && ClassOf(owned) == L"#32770") return owned;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", caption); w;
         w = FindWindowExW(nullptr, w, L"#32770", caption)) {
        if (IsWindowVisible(w) && !GetWindow(w, GW_OWNER) &&
            !FindWindowExW(w, nullptr, L"ComboBox", nullptr)) {
            return w;
        }
    }
    return nullptr;
}

int PrintBox(const wchar_t* caption) {
    HWND box = MessageBoxWindow(caption);
    if (!box) return Fail("box");
    std::wstring text;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (ClassOf(c) == L"Static" && !SentText(c).empty()) text = SentText(c);
    }
    std::wstring line;
    for (const wchar_t ch : text) {
        if (ch == L'\n') {
            line += L"\\n";
        } else if (ch != L'\r') {
            line += ch;
        }
    }
    Print("%s\n", Utf8(line).c_str());
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        if (ClassOf(c) != L"Button" || !GetWindowRect(c, &r)) continue;
        Print("%d %ld %ld %s\n", GetDlgCtrlID(c), (r.left + r.right) / 2, (r.top + r.bottom) / 2,
              Utf8(SentText(c)).c_str());
    }
    return 0;
}

// The caption of the foreground window and the identifier of the control with the focus.
int PrintFocus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info) || !info.hwndActive) return Fail("focus");
    Print("%d %s\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0,
          Utf8(Caption(info.hwndActive)).c_str());
    return 0;
}

void PrintEntries(const std::vector<QmMenuEntry>& entries) {
    for (const QmMenuEntry& e : entries) {
        Print("%u %ld %ld %s%s%s%s|%s\n", e.id, (e.rect.left + e.rect.right) / 2,
              (e.rect.top + e.rect.bottom) / 2, (e.flags & MF_SEPARATOR) ? "separator " : "",
              (e.flags & MF_CHECKED) ? ((e.flags & MFT_RADIOCHECK) ? "radio " : "checked ") : "",
              (e.flags & MF_GRAYED) ? "grayed " : "", (e.flags & MF_HILITE) ? "highlighted " : "",
              Utf8(e.text).c_str());
    }
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Spin() { Sleep(0); }

template <class Done, class Pause = void (*)()>
bool WaitFor(Done done, double timeoutMs, Pause pause = Spin) {
    const double start = Now();
    while (!done()) {
        if (Now() - start > timeoutMs) return false;
        pause();
    }
    return true;
}

LRESULT TextLength(HWND edit) { return SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What the entry chosen makes notepad do, and how the probe sees that it is done: `done` is
// asked with what `prepare` returned just before the release.
struct Reaction {
    const char* name;
    LRESULT (*prepare)(HWND edit);
    bool (*done)(HWND edit, LRESULT prepared);
};

// A command that inserts text: the text grows.
constexpr Reaction kTextGrows = {
    "choice-to-command",
    [](HWND edit) { return TextLength(edit); },
    [](HWND edit, LRESULT before) { return TextLength(edit) != before; },
};

// Ctrl+A typed into it: from the caret at the end, all of the text selected.
constexpr Reaction kAllSelected = {
    "choice-to-keys",
    [](HWND edit) {
        const LRESULT length = TextLength(edit);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
        return length;
    },
    [](HWND edit, LRESULT length) {
        // Both ends in the answer: notepad's texts here are short.
        const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
        return LOWORD(selection) == 0 && HIWORD(selection) == length;
    },
};

// Press to popup shown, and release over entry `entry` to the reaction, `count` times at screen
// point (x, y) over the window captioned `caption`. The input is posted as the window system
// would queue it: the press to the edit control, the rest to the program's window, where it
// goes while a popup is open.
int Measure(const wchar_t* caption, int x, int y, int entry, int count, const Reaction& reaction) {
    HWND edit = FirstChild(Window(caption), L"Edit");
    HWND main = Window(L"クリメル");
    if (!edit || !main) return Fail("window");
    POINT client{x, y};
    ScreenToClient(edit, &client);
    std::vector<double> shown, carried;
    for (int i = 0; i < count; ++i) {
        SetCursorPos(x, y);
        double t0 = Now();
        PostMessageW(edit, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(client.x, client.y));
        if (!WaitFor([] { return OpenPopup() != nullptr; }, 2000)) return Fail("popup");
        shown.push_back(Now() - t0);
        HWND popup = OpenPopup();
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        std::vector<QmMenuEntry> entries(64);
        if (QmProbeReadMenuEntries(popup, menu, entries.data(), 64, 1000) <= entry)
            return Fail("entry");
        const RECT r = entries[static_cast<std::size_t>(entry)].rect;
        const int ex = (r.left + r.right) / 2;
        const int ey = (r.top + r.bottom) / 2;
        SetCursorPos(ex, ey);
        PostMessageW(main, WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(x + 5, y + 5));
        PostMessageW(main, WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(ex, ey));
        Sleep(50);
        const LRESULT prepared = reaction.prepare(edit);
        t0 = Now();
        PostMessageW(main, WM_MBUTTONUP, 0, MAKELPARAM(ex, ey));
        if (!WaitFor([&] { return reaction.done(edit, prepared); }, 2000)) return Fail("command");
        carried.push_back(Now() - t0);
        Sleep(100);
    }
    Print("press-to-popup median %.1f ms max %.1f ms; %s median %.1f ms max %.1f ms; %d clicks\n",
          Median(shown), *std::max_element(shown.begin(), shown.end()), reaction.name,
          Median(carried), *std::max_element(carried.begin(), carried.end()), count);
    return 0;
}

// Round trips of a message sent to the window captioned `caption`, as the hook's query makes
// them (synchronous, up to 5 s each), `count` times: how long a program answering takes.
int SendLatency(const wchar_t* caption, int count) {
    HWND window = Window(caption);
    if (!window) return Fail("window");
    std::vector<double> took;
    int over300 = 0;
    for (int i = 0; i < count; ++i) {
        const double t0 = Now();
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
        took.push_back(Now() - t0);
        if (took.back() > 300) ++over300;
        Sleep(20);
    }
    Print("send round trip median %.1f ms max %.1f ms; %d of %d over 300 ms\n", Median(took),
          *std::max_element(took.begin(), took.end()), over300, count);
    return 0;
}

struct CaptionSearch {
    const wchar_t* caption;
    int count;
};

// A named procedure: a lambda has no stdcall form for the 32-bit build.
BOOL CALLBACK CountCaption(HWND w, LPARAM search) {
    auto* s = reinterpret_cast<CaptionSearch*>(search);
    if (IsWindowVisible(w) && Caption(w) == s->caption) ++s->count;
    return TRUE;
}

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HHOOK HookPassingOn(DWORD thread) {
    return SetWindowsHookExW(WH_GETMESSAGE, PassOn, nullptr, thread);
}

// What a run of pump-rate puts first in this thread's hook chain, and what its runs measured.
struct ChainHead {
    const char* name;
    HHOOK (*install)(DWORD thread);  // nullptr: nothing
    bool available = true;
    // Per round: messages per second with nothing, or with a hook the microseconds that a
    // message takes longer than in the plain run of the same round.
    std::vector<double> measured;
};

std::string Spread(std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    char text[80];
    std::snprintf(text, sizeof text, "median %.0f%s (%.0f-%.0f)", Median(values), unit,
                  values.front(), values.back());
    return text;
}

// Messages per second this process retrieves, posting to itself in batches, in `runs` rounds of
// `count` messages with each of these first in its hook chain, in turn (the order turning each
// round) so that all meet the same machine: nothing; a procedure that only passes on (what Wine
// takes to call any hook); the same in a DLL (called through its module, as a global hook is);
// and the program's own hook (once more while the program runs), which needs the program's
// shared section (there while the program runs, and while a hooked application still maps it). Each
// hook's cost is the time a message takes more than in the plain run of its round. The window is a
// hidden top-level one, which the 32-bit companion hooks like an application's; a second of pumping
// first lets the hooks come.
int PumpRate(int count, int runs) {
    HWND window = CreateWindowExW(0, L"Static", L"pump", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    auto pump = [window](int messages) {
        MSG msg;
        for (int done = 0; done < messages;) {
            for (int i = 0; i < 1000; ++i) PostMessageW(window, WM_USER, 0, 0);
            for (int i = 0; i < 1000; ++i, ++done) GetMessageW(&msg, nullptr, 0, 0);
        }
    };
    for (const double start = Now(); Now() - start < 1000;) pump(1000);
    ChainHead heads[] = {{"plain", nullptr},
                         {"a hook that only passes on", HookPassingOn},
                         {"the same in a DLL", QmProbeHookPassingOn},
                         {"the program's hook", QmHookThread}};
    constexpr int kHeads = static_cast<int>(std::size(heads));
    const DWORD thread = GetCurrentThreadId();
    for (int round = 0; round < runs; ++round) {
        double rate[kHeads] = {};
        for (int k = 0; k < kHeads; ++k) {
            const int i = (round + k) % kHeads;
            ChainHead& head = heads[i];
            if (!head.available) continue;
            HHOOK hook = head.install != nullptr ? head.install(thread) : nullptr;
            if (head.install != nullptr && hook == nullptr) {
                // Only the program's hook may be missing: it needs the shared section.
                if (head.install != QmHookThread) return Fail("hook");
                head.available = false;
                continue;
            }
            const double start = Now();
            pump(count);
            rate[i] = count * 1000.0 / (Now() - start);
            if (hook != nullptr) UnhookWindowsHookEx(hook);
        }
        heads[0].measured.push_back(rate[0]);
        for (int i = 1; i < kHeads; ++i) {
            if (heads[i].available) heads[i].measured.push_back(1e6 / rate[i] - 1e6 / rate[0]);
        }
    }
    std::string line =
        "plain " + Spread(heads[0].measured, "/s") + "; each message takes longer with";
    for (int i = 1; i < kHeads; ++i) {
        line += std::string(i > 1 ? "," : "") + " " + heads[i].name + " first ";
        line += heads[i].available ? Spread(heads[i].measured, " us") : "(no shared section)";
    }
    Print("%s; %d rounds of %d messages\n", line.c_str(), runs, count);
    return 0;
}

// Microseconds since 1970 on the wall clock, as the shell's $EPOCHREALTIME counts them.
long long WallMicroseconds() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const long long ticks = (static_cast<long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10;
}

// The performance counter in microseconds.
double CounterMicroseconds(LONGLONG counter) {
    static const double perMicrosecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1e6;
    }();
    return static_cast<double>(counter) / perMicrosecond;
}

// The steps of a click that a measurement build of the program notes (popup_trace.h); made
// here when the program has not made it yet, and all 0 with any other build.
QmTrace* TheTrace() {
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(QmTrace), kQmTraceSection);
    return section ? static_cast<QmTrace*>(MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0,
                                                         0, sizeof(QmTrace)))
                   : nullptr;
}

// For presses made from outside: `count` times, "ready" once no popup is shown, then when a
// popup was first seen shown, in WallMicroseconds. A measurement build's steps follow on that
// line, in QmTraceStep's order (0 for one not reached), then the press's lag in milliseconds.
int PopupTimes(int count) {
    QmTrace* trace = TheTrace();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const double toWall =
        static_cast<double>(WallMicroseconds()) - CounterMicroseconds(counter.QuadPart);
    // Polled, not spun: a probe that asks the server all the time slows what it measures.
    auto poll = [] { Sleep(1); };
    for (int i = 0; i < count; ++i) {
        if (!WaitFor([] { return OpenPopup() == nullptr; }, 10000, poll))
            return Fail("closed popup");
        if (trace) *trace = {};
        Print("ready\n");
        Flush();
        if (!WaitFor([] { return OpenPopup() != nullptr; }, 10000, poll)) return Fail("popup");
        Print("%lld", WallMicroseconds());
        if (trace && trace->at[kTracePress] != 0) {
            for (const LONGLONG at : trace->at) {
                Print(" %.0f", at != 0 ? CounterMicroseconds(at) + toWall : 0.0);
            }
            Print(" %ld", trace->pressLag);
        }
        Print("\n");
        Flush();
    }
    return 0;
}

// The program's own dialog controls, through the list box and combobox messages (marshalled
// across processes).
HWND Control(const wchar_t* caption, const wchar_t* id) {
    HWND dialog = FindWindowW(nullptr, caption);
    return dialog ? GetDlgItem(dialog, _wtoi(id)) : nullptr;
}

// The centre of a rectangle given in the client coordinates of `window`, on the screen.
POINT ScreenCentre(HWND window, const RECT& r) {
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(window, &p);
    return p;
}

// "sel N", then per row: index, screen centre, text.
int ListRows(HWND list) {
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count < 0) return Fail("list");
    Print("sel %ld\n", static_cast<long>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
    for (LRESULT i = 0; i < count; ++i) {
        RECT r{};
        SendMessageW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        const POINT c = ScreenCentre(list, r);
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got =
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(got));
        Print("%ld %ld %ld |%s\n", static_cast<long>(i), c.x, c.y, Utf8(text).c_str());
    }
    return 0;
}

// "sel N dropped D |text", then per entry: index, its centre in the open drop-down, text.
int ComboEntries(HWND combo) {
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (count < 0) return Fail("combobox");
    // Sent, not GetWindowText: that answers another process's control from its window record.
    wchar_t shown[256] = L"";
    SendMessageW(combo, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(shown));
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const LRESULT dropped = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0);
    Print("sel %ld dropped %ld |%s\n", static_cast<long>(selected), static_cast<long>(dropped),
          Utf8(shown).c_str());
    RECT list{};
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    RECT field{};
    GetWindowRect(combo, &field);
    const LRESULT height = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = SendMessageW(combo, CB_GETTOPINDEX, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got =
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(got));
        // The list opens below the field, one border in.
        const long y = field.bottom + 1 + static_cast<long>((i - top) * height + height / 2);
        Print("%ld %ld %ld |%s\n", static_cast<long>(i), (list.left + list.right) / 2, y,
              Utf8(text).c_str());
    }
    return 0;
}

// Per text control of the window: "ID fits|text", or "ID clipped W H in W H|text" with the size
// its text takes in the font FACE of POINTS at the display's DPI and the size the control has.
// Buttons' texts take one line, labels' may wrap. (A control's own font is a handle of its
// process, which GetObject here cannot read under Wine.)
int TextsFit(HWND window, const wchar_t* face, int points) {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    HFONT own = CreateFontIndirectW(&font);
    const HGDIOBJ old = SelectObject(dc, own);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = L"";
        GetClassNameW(child, name, 16);
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const bool button = lstrcmpiW(name, L"Button") == 0;
        const bool label = lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
        wchar_t text[512] = L"";
        SendMessageW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
        if ((!button && !label) || text[0] == 0) continue;
        const int id = GetDlgCtrlID(child);
        RECT have{};
        GetClientRect(child, &have);
        // A button's frame and focus rectangle take a few pixels on each side; a check box's
        // text begins after its box.
        const DWORD type = style & BS_TYPEMASK;
        const bool checkBox = button && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
        const int inner = checkBox ? have.right - GetSystemMetrics(SM_CXMENUCHECK) - 4
                          : button ? have.right - 2 * GetSystemMetrics(SM_CXEDGE) - 2
                                   : have.right;
        RECT need{0, 0, inner, 0};
        DrawTextW(dc, text, -1, &need,
                  DT_CALCRECT | DT_NOPREFIX | (button ? DT_SINGLELINE : DT_WORDBREAK));
        if (need.right <= inner && need.bottom <= have.bottom) {
            Print("%d fits|%s\n", id, Utf8(text).c_str());
        } else {
            Print("%d clipped %ld %ld in %ld %ld|%s\n", id, need.right, need.bottom, have.right,
                  have.bottom, Utf8(text).c_str());
        }
    }
    SelectObject(dc, old);
    DeleteObject(own);
    DeleteDC(dc);
    return 0;
}

// Every control of a dialog: identifier, class, screen centre and text ("list" reads the rows
// of its lists).
int PrintDialog(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        const std::wstring cls = ClassOf(child);
        std::wstring text = SentText(child);
        if (!text.empty() && text[0] == 0xFFFF) text = L"(icon)";  // an icon's resource number
        Print("%d %s %ld %ld %s|%s\n", GetDlgCtrlID(child), Utf8(cls).c_str(),
              (r.left + r.right) / 2, (r.top + r.bottom) / 2,
              IsWindowVisible(child) ? "" : "hidden ", Utf8(text).c_str());
    }
    return 0;
}

// Start-up to the main window shown: the program (or another whose window bears `caption`) is
// started `count` times, each time timed until its window is visible, then closed and waited
// for.
int StartupTime(const wchar_t* exe, int count, const wchar_t* caption) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::wstring commandLine = exe;
        const double t0 = Now();
        if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &si, &pi)) {
            return Fail("process");
        }
        HWND main = nullptr;
        // Polled, not spun: the started program needs the server that the looks ask.
        const bool shown = WaitFor(
            [&] {
                main = Window(caption);
                return main != nullptr && IsWindowVisible(main);
            },
            20000, [] { Sleep(1); });
        if (shown) times.push_back(Now() - t0);
        if (main) PostMessageW(main, WM_CLOSE, 0, 0);
        WaitForSingleObject(pi.hProcess, 20000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        if (!shown) return Fail("window");
    }
    Print("start-up to the window shown: median %.1f ms, min %.1f ms, max %.1f ms; %d starts\n",
          Median(times), *std::min_element(times.begin(), times.end()),
          *std::max_element(times.begin(), times.end()), count);
    return 0;
}

// The words of a request after its verb.
using Words = const wchar_t* const*;

int PrintRect(const RECT& r) {
    Print("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
}

HWND EditOf(const wchar_t* caption) {
    HWND w = Window(caption);
    return w ? FirstChild(w, L"Edit") : nullptr;
}

int OuterRect(Words words) {  // the window's outer rectangle
    HWND w = Window(words[0]);
    RECT r;
    return w && GetWindowRect(w, &r) ? PrintRect(r) : Fail("window");
}

int Excluded(Words) {  // the programs never hooked, in the hook's shared words
    char names[qm::SharedProgramList::kMaxBytes + 1];
    if (!QmHookState()->excludedPrograms.Read(names)) return Fail("list");
    Print("%s\n", names);
    return 0;
}

int Emulation(Words) {  // the mode in the hook's shared words
    Print("%d\n", QmHookState()->emulationMode.load());
    return 0;
}

int Visible(Words words) {  // exit 0 once the window is shown
    HWND w = Window(words[0]);
    if (!w || !IsWindowVisible(w)) return Fail("window");
    Print("visible\n");
    return 0;
}

int Inside(Words words) {  // the window's client area on the screen
    HWND w = Window(words[0]);
    RECT r;
    if (!w || !GetClientRect(w, &r)) return Fail("window");
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return PrintRect(r);
}

int EditRect(Words words) {  // the client area of the window's edit control
    HWND edit = EditOf(words[0]);
    RECT r;
    return edit && GetWindowRect(edit, &r) ? PrintRect(r) : Fail("edit");
}

int EditText(Words words) {
    HWND edit = EditOf(words[0]);
    if (!edit) return Fail("edit");
    std::wstring text(65536, L'\0');
    const LRESULT n =
        SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    Print("%s\n", Utf8(text).c_str());
    return 0;
}

int EditSelection(Words words) {
    HWND edit = EditOf(words[0]);
    if (!edit) return Fail("edit");
    const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    Print("%u %u\n", LOWORD(selection), HIWORD(selection));
    return 0;
}

int MenuStates(Words words) {  // also tells that the hook runs there
    HWND w = Window(words[0]);
    std::vector<QmMenuState> states(kQmMaxMenuStates);
    const int n = w ? QmReadMenuStates(w, states.data(), kQmMaxMenuStates, 1000, 1000) : -1;
    if (n < 0) return Fail("answer");
    for (int i = 0; i < n; ++i) Print("%u %u\n", states[i].id, states[i].state);
    return 0;
}

// The open popup: its place, then per entry its identifier, the screen centre, states, text.
int Popup(Words) {
    HWND popup = OpenPopup();
    if (!popup) return Fail("popup");
    RECT r;
    GetWindowRect(popup, &r);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    std::vector<QmMenuEntry> entries(256);
    const int n =
        QmProbeReadMenuEntries(popup, menu, entries.data(), static_cast<int>(entries.size()), 1000);
    if (n < 0) return Fail("answer");
    entries.resize(static_cast<std::size_t>(n));
    Print("at %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    PrintEntries(entries);
    return 0;
}

int PopupWindow(Words) {  // the open popup's place, without its entries
    HWND popup = OpenPopup();
    RECT r;
    return popup && GetWindowRect(popup, &r) ? PrintRect(r) : Fail("popup");
}

// Where a multiline edit control of the window wraps its text, a line per wrap that is no
// line end of the text: "BEFORE|AFTER", the characters on either side.
int Wraps(Words words) {
    HWND control = Control(words[0], words[1]);
    if (!control) return Fail("control");
    const std::wstring text = SentText(control);
    const auto lines = static_cast<int>(SendMessageW(control, EM_GETLINECOUNT, 0, 0));
    for (int line = 1; line < lines; ++line) {
        const auto at = static_cast<std::size_t>(SendMessageW(control, EM_LINEINDEX, line, 0));
        if (at == 0 || at >= text.size() || text[at - 1] == L'\n') continue;
        Print("%s|%s\n", Utf8(text.substr(at - 1, 1)).c_str(), Utf8(text.substr(at, 1)).c_str());
    }
    return 0;
}

int Minimise(Words words) {
    HWND w = Window(words[0]);
    if (!w) return Fail("window");
    ShowWindow(w, SW_MINIMIZE);
    return 0;
}

int Checked(Words words) {  // 1 or 0: the check box's state
    HWND control = Control(words[0], words[1]);
    if (!control) return Fail("control");
    Print("%d\n", SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return 0;
}

int Fits(Words words) {
    HWND window = FindWindowW(nullptr, words[0]);
    return window ? TextsFit(window, words[1], _wtoi(words[2])) : Fail("window");
}

// A control of the window CAPTION: its rectangle, a list box's rows, a combobox's entries.
int ControlRect(Words words) {
    HWND control = Control(words[0], words[1]);
    RECT r;
    return control && GetWindowRect(control, &r) ? PrintRect(r) : Fail("control");
}

int ListOf(Words words) {
    HWND control = Control(words[0], words[1]);
    return control ? ListRows(control) : Fail("control");
}

int ComboOf(Words words) {
    HWND control = Control(words[0], words[1]);
    return control ? ComboEntries(control) : Fail("control");
}

int Dialog(Words words) {
    HWND w = Window(words[0]);
    return w ? PrintDialog(w) : Fail("window");
}

int ShowState(Words words) {  // minimised or not
    HWND w = Window(words[0]);
    if (!w) return Fail("window");
    Print("%s\n", IsIconic(w) ? "iconic" : "normal");
    return 0;
}

int Count(Words words) {  // visible top-level windows with that caption
    CaptionSearch search{words[0], 0};
    EnumWindows(CountCaption, reinterpret_cast<LPARAM>(&search));
    Print("%d\n", search.count);
    return 0;
}

// Posts a null message to every shown window with that caption: each one's thread retrieves a
// message, which loads the hook where it is set. Prints how many.
BOOL CALLBACK PostNullToCaption(HWND w, LPARAM search) {
    auto* s = reinterpret_cast<CaptionSearch*>(search);
    if (IsWindowVisible(w) && Caption(w) == s->caption && PostMessageW(w, WM_NULL, 0, 0)) {
        ++s->count;
    }
    return TRUE;
}

int PostNull(Words words) {
    CaptionSearch search{words[0], 0};
    EnumWindows(PostNullToCaption, reinterpret_cast<LPARAM>(&search));
    Print("%d\n", search.count);
    return 0;
}

int Startup(Words words) {
    return StartupTime(words[0], _wtoi(words[1]), words[2] ? words[2] : L"クリメル");
}

// Exit 0 once the window's thread takes a sent message within 200 ms: it is not busy.
int Answers(Words words) {
    HWND w = Window(words[0]);
    DWORD_PTR answer = 0;
    if (!w || !SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 200, &answer)) {
        return Fail("answer");
    }
    return 0;
}

int Close(Words words) {
    HWND w = Window(words[0]);
    if (!w) return Fail("window");
    PostMessageW(w, WM_CLOSE, 0, 0);
    return 0;
}

// What a shell started again does (Wine's explorer, ended, does not start its desktop again): the
// window's icon gone from the tray, then TaskbarCreated to every top-level window.
int TaskbarAnew(Words words) {
    HWND w = Window(words[0]);
    if (!w) return Fail("window");
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = w;
    icon.uID = 1;
    if (!Shell_NotifyIconW(NIM_DELETE, &icon)) return Fail("delete");
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return 0;
}

// A dialog's control; `main` is the unowned window of that caption, `dialog` an owned one.
HWND DialogOf(Words words) { return TopLevel(words[1], std::wstring(words[0]) == L"dialog"); }

int Item(Words words) { return PrintItem(DialogOf(words), _wtoi(words[2])); }

int Rows(Words words) { return PrintRows(DialogOf(words), _wtoi(words[2])); }

// The screen centre of row ROW of a list box.
int Row(Words words) {
    HWND dialog = DialogOf(words);
    HWND list = dialog ? GetDlgItem(dialog, _wtoi(words[2])) : nullptr;
    RECT r;
    if (!list || !GetWindowRect(list, &r)) return Fail("item");
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    Print("%ld %ld\n", (r.left + r.right) / 2,
          origin.y + static_cast<long>((_wtoi(words[3]) - top) * height + height / 2));
    return 0;
}

// A dialog control's text set as a program would set it: a text no keyboard here types.
int SetText(Words words) {
    HWND dialog = DialogOf(words);
    if (!dialog || !SetDlgItemTextW(dialog, _wtoi(words[2]), words[3])) return Fail("set-text");
    Print("set\n");
    return 0;
}

int Box(Words words) { return PrintBox(words[0]); }

int HoldSection(Words words) {  // one of another size under the shared name
    const HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              4096, L"Local\\QuikmnHookShared-1");
    if (section == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return Fail("section");
    Print("held\n");
    Flush();
    Sleep(static_cast<DWORD>(_wtoi(words[0])) * 1000);
    return 0;
}

// The shared section's words as another program of the user could write them: WORD set to
// VALUE once, or again and again for SECONDS (so that it also lands between an honest write
// and its reader).
int Forge(Words words) {
    const std::wstring_view word = words[0];
    const long long value = std::wcstoll(words[1], nullptr, 0);
    const int seconds = words[2] != nullptr ? _wtoi(words[2]) : 0;
    const HANDLE section =
        OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, L"Local\\QuikmnHookShared-1");
    if (section == nullptr) return Fail("section");
    auto* shared = static_cast<qm::dll::Shared*>(
        MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(qm::dll::Shared)));
    if (shared == nullptr) return Fail("view");
    void* at = nullptr;
    std::size_t size = 4;
    if (word == L"answer-count") at = &shared->mailbox.answer.count;
    if (word == L"menu-window") at = &shared->mailbox.window;
    if (word == L"list-serial") at = &shared->hook.excludedPrograms;  // its first word
    if (word == L"popup-active") at = &shared->hook.popupActive, size = 2;
    if (word == L"capture-mode") at = &shared->hook.captureMode, size = 2;
    if (at == nullptr) return Fail("word");
    const double end = Now() + seconds * 1000.0;
    do {
        std::memcpy(at, &value, size);
    } while (Now() < end);
    Print("forged\n");
    return 0;
}

// Windows made on each of THREADS threads while the program starts: thread T starts T tenths
// of a second after the one before, makes hidden top-level windows one after another for a
// second, then shows one captioned "load-T" in a row of 200 x 150 tiles from (0, 400), and
// pumps its messages; the process ends after SECONDS.
LRESULT CALLBACK LoadWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

void PumpWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

DWORD WINAPI MakeWindows(void* parameter) {
    const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(parameter));
    Sleep(static_cast<DWORD>(index) * 100);
    const std::wstring caption = L"load-" + std::to_wstring(index);
    // Hidden: without a window manager Wine takes seconds to destroy a shown window.
    for (const double end = Now() + 1000.0; Now() < end;) {
        const HWND made = CreateWindowExW(0, L"QuikmnLoadWindow", L"", WS_POPUP, 0, 0, 10, 10,
                                          nullptr, nullptr, nullptr, nullptr);
        PumpWaiting();
        if (made != nullptr) DestroyWindow(made);
    }
    CreateWindowExW(0, L"QuikmnLoadWindow", caption.c_str(), WS_POPUP | WS_VISIBLE, 200 * index,
                    400, 200, 150, nullptr, nullptr, nullptr, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

int LoadWindows(Words words) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = LoadWindowProc;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"QuikmnLoadWindow";
    if (!RegisterClassW(&windowClass)) return Fail("class");
    for (int i = 0; i < _wtoi(words[0]); ++i) {
        const HANDLE thread =
            CreateThread(nullptr, 0, MakeWindows,
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(i)), 0, nullptr);
        if (thread == nullptr) return Fail("thread");
        CloseHandle(thread);
    }
    Print("making\n");
    Flush();
    Sleep(static_cast<DWORD>(_wtoi(words[1])) * 1000);
    return 0;
}

// A window whose thread answers nothing for SECONDS: a hung application. Prints its handle.
int Hang(Words words) {
    HWND window = CreateWindowExW(0, L"Static", L"hung", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
    if (window == nullptr) return Fail("window");
    Print("%lld\n", static_cast<long long>(reinterpret_cast<std::intptr_t>(window)));
    Flush();
    Sleep(static_cast<DWORD>(_wtoi(words[0])) * 1000);
    return 0;
}

// Where to click on the window's menu bar: its left end and its middle line on the screen.
int MenuBar(Words words) {
    HWND w = Window(words[0]);
    POINT origin{0, 0};
    if (!w || !ClientToScreen(w, &origin)) return Fail("window");
    Print("%ld %ld\n", origin.x, origin.y - GetSystemMetrics(SM_CYMENU) / 2);
    return 0;
}

// Arranges the desktop before a test, as a user would have placed the windows.
int Move(Words words) {
    HWND w = Window(words[0]);
    if (!w || !SetWindowPos(w, nullptr, _wtoi(words[1]), _wtoi(words[2]), _wtoi(words[3]),
                            _wtoi(words[4]), SWP_NOZORDER | SWP_NOACTIVATE)) {
        return Fail("window");
    }
    return 0;
}

int Focus(Words) { return PrintFocus(); }

// Exit 0 while the key (a virtual-key code) is down as the windowing system sees it: the state
// a mouse message's modifier flags are taken from.
int KeyDown(Words words) { return GetAsyncKeyState(_wtoi(words[0])) < 0 ? 0 : 1; }

int MeasureVerb(Words words) {
    return Measure(words[0], _wtoi(words[1]), _wtoi(words[2]), _wtoi(words[3]), _wtoi(words[4]),
                   kTextGrows);
}

int MeasureKeysVerb(Words words) {
    return Measure(words[0], _wtoi(words[1]), _wtoi(words[2]), _wtoi(words[3]), _wtoi(words[4]),
                   kAllSelected);
}

int PumpRateVerb(Words words) { return PumpRate(_wtoi(words[0]), _wtoi(words[1])); }

int PopupTimesVerb(Words words) { return PopupTimes(_wtoi(words[0])); }

int SendLatencyVerb(Words words) { return SendLatency(words[0], _wtoi(words[1])); }

struct Verb {
    const wchar_t* name;
    const char* words;  // what follows the verb, for the usage; a word in [] may be left out
    int fewest, most;   // how many words follow
    int (*run)(Words);
};

constexpr Verb kVerbs[] = {
    {L"window", "CAPTION", 1, 1, OuterRect},
    {L"emulation", "", 0, 0, Emulation},
    {L"excluded", "", 0, 0, Excluded},
    {L"visible", "CAPTION", 1, 1, Visible},
    {L"inside", "CAPTION", 1, 1, Inside},
    {L"client", "CAPTION", 1, 1, EditRect},
    {L"edit-text", "CAPTION", 1, 1, EditText},
    {L"edit-sel", "CAPTION", 1, 1, EditSelection},
    {L"menu-states", "CAPTION", 1, 1, MenuStates},
    {L"popup", "", 0, 0, Popup},
    {L"popup-window", "", 0, 0, PopupWindow},
    {L"wraps", "CAPTION ID", 2, 2, Wraps},
    {L"minimise", "CAPTION", 1, 1, Minimise},
    {L"checked", "CAPTION ID", 2, 2, Checked},
    {L"fits", "CAPTION FACE POINTS", 3, 3, Fits},
    {L"rect", "CAPTION ID", 2, 2, ControlRect},
    {L"list", "CAPTION ID", 2, 2, ListOf},
    {L"combo", "CAPTION ID", 2, 2, ComboOf},
    {L"dialog", "CAPTION", 1, 1, Dialog},
    {L"state", "CAPTION", 1, 1, ShowState},
    {L"count", "CAPTION", 1, 1, Count},
    {L"post-null", "CAPTION", 1, 1, PostNull},
    {L"startup", "EXE N [CAPTION]", 2, 3, Startup},
    {L"answers", "CAPTION", 1, 1, Answers},
    {L"close", "CAPTION", 1, 1, Close},
    {L"item", "main|dialog CAPTION ID", 3, 3, Item},
    {L"rows", "main|dialog CAPTION ID", 3, 3, Rows},
    {L"row", "main|dialog CAPTION ID ROW", 4, 4, Row},
    {L"taskbar-anew", "CAPTION", 1, 1, TaskbarAnew},
    {L"set-text", "main|dialog CAPTION ID TEXT", 4, 4, SetText},
    {L"box", "CAPTION", 1, 1, Box},
    {L"hold-section", "SECONDS", 1, 1, HoldSection},
    {L"hang", "SECONDS", 1, 1, Hang},
    {L"load-windows", "THREADS SECONDS", 2, 2, LoadWindows},
    {L"forge", "answer-count|menu-window|list-serial|popup-active|capture-mode VALUE [SECONDS]", 2,
     3, Forge},
    {L"menubar", "CAPTION", 1, 1, MenuBar},
    {L"move", "CAPTION X Y W H", 5, 5, Move},
    {L"focus", "", 0, 0, Focus},
    {L"key-down", "VK", 1, 1, KeyDown},
    {L"measure", "CAPTION X Y ENTRY N", 5, 5, MeasureVerb},
    {L"measure-keys", "CAPTION X Y ENTRY N", 5, 5, MeasureKeysVerb},
    {L"pump-rate", "N ROUNDS", 2, 2, PumpRateVerb},
    {L"popup-times", "N", 1, 1, PopupTimesVerb},
    {L"send-latency", "CAPTION N", 2, 2, SendLatencyVerb},
};

int Usage() {
    std::fprintf(stderr, "usage: e2e-probe serve, or one of:\n");
    for (const Verb& verb : kVerbs) {
        std::fprintf(stderr, "  %s %s\n", Utf8(verb.name).c_str(), verb.words);
    }
    return 2;
}

// One command, as its words came on the command line or in a request: argv[1] the verb, and
// after the words a null, as for a program's arguments.
int Command(int argc, wchar_t** argv) {
    if (argc < 2) return Usage();
    const int given = argc - 2;
    for (const Verb& verb : kVerbs) {
        if (std::wstring_view(argv[1]) == verb.name && given >= verb.fewest && given <= verb.most) {
            return verb.run(argv + 2);
        }
    }
    return Usage();
}

// Requests until the end of the input, one JSON line each, each answered on one line: a wait
// is then one round trip, not a Wine process started.
int Serve() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    g_serving = true;
    std::string line;
    char chunk[4096];
    while (std::fgets(chunk, sizeof chunk, stdin) != nullptr) {
        line += chunk;
        if (line.back() != '\n') continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        const std::optional<std::vector<std::wstring>> words = ParseRequest(line);
        line.clear();
        int status = 2;
        if (words) {
            std::vector<std::wstring> args{L"e2e-probe"};
            args.insert(args.end(), words->begin(), words->end());
            std::vector<wchar_t*> argv;
            for (std::wstring& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            status = Command(static_cast<int>(argv.size()) - 1, argv.data());
        } else {
            Print("bad request\n");
        }
        const std::string answer = AnswerLine(status, g_out);
        g_out.clear();
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

// Wide arguments, so that a Japanese caption arrives whole in any locale.
int wmain(int argc, wchar_t** argv) {
    // Pixels, as X and xdotool count them, whatever the display's DPI: Wine scales the
    // coordinates of a program that is not DPI-aware.
    SetProcessDPIAware();
    if (argc == 2 && std::wstring(argv[1]) == L"serve") return Serve();
    const int status = Command(argc, argv);
    Flush();
    return status;
}
