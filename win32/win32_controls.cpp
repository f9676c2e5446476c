// The Win32 side of the dialog controls, subclassing, the mouse capture, cursors and the icon.
#include "win32/win32_platform.h"

#include <string>

#include "win32/callback_failure.h"
#include "win32/cp932_text.h"

namespace qm::win32 {

namespace {

HWND ToHwnd(Hwnd window) { return reinterpret_cast<HWND>(window); }
Hwnd FromHwnd(HWND window) { return reinterpret_cast<Hwnd>(window); }

// The core's procedure for a subclassed window hangs on the window under this name.
constexpr wchar_t kSubclassProp[] = L"QuikmnSubclassProc";

LRESULT CALLBACK SubclassTrampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* proc = static_cast<SubclassProc*>(GetPropW(window, kSubclassProp));
    if (proc == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return Guarded(LRESULT{0}, message,
                   [&] { return proc->Call(FromHwnd(window), message, wParam, lParam); });
}

// A list box row's or a combobox entry's text (their error answers are both -1).
std::string RowText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(control, textMessage, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return WideToCp932(text);
}

}  // namespace

Hwnd Win32Platform::GetDlgItem(Hwnd dialog, int id) {
    return FromHwnd(::GetDlgItem(ToHwnd(dialog), id));
}

int Win32Platform::GetDlgCtrlID(Hwnd control) { return ::GetDlgCtrlID(ToHwnd(control)); }

std::intptr_t Win32Platform::SendTextMessage(Hwnd control, std::uint32_t message,
                                             std::uintptr_t wParam, std::string_view text) {
    const std::wstring wide = Cp932ToWide(text);
    return SendMessageW(ToHwnd(control), message, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string Win32Platform::GetListText(Hwnd list, int index) {
    return RowText(ToHwnd(list), LB_GETTEXTLEN, LB_GETTEXT, index);
}

std::string Win32Platform::GetComboEntryText(Hwnd combo, int index) {
    return RowText(ToHwnd(combo), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

WndProcRef Win32Platform::SubclassWindow(Hwnd window, SubclassProc& proc) {
    const HWND hwnd = ToHwnd(window);
    if (hwnd == nullptr || !SetPropW(hwnd, kSubclassProp, &proc)) return 0;
    const LONG_PTR previous =
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassTrampoline));
    if (previous == 0) RemovePropW(hwnd, kSubclassProp);
    return static_cast<WndProcRef>(previous);
}

void Win32Platform::RestoreWindowProc(Hwnd window, WndProcRef previous) {
    const HWND hwnd = ToHwnd(window);
    if (previous == 0 || !IsWindow(hwnd)) return;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, static_cast<LONG_PTR>(previous));
    RemovePropW(hwnd, kSubclassProp);
}

std::intptr_t Win32Platform::CallWindowProc(WndProcRef proc, Hwnd window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam) {
    return ::CallWindowProcW(reinterpret_cast<WNDPROC>(proc), ToHwnd(window), message, wParam,
                             lParam);
}

void Win32Platform::SetCapture(Hwnd window) { ::SetCapture(ToHwnd(window)); }
void Win32Platform::ReleaseCapture() { ::ReleaseCapture(); }
Hwnd Win32Platform::GetCapture() { return FromHwnd(::GetCapture()); }

Rect Win32Platform::GetWindowRect(Hwnd window) {
    RECT r{};
    ::GetWindowRect(ToHwnd(window), &r);
    return {r.left, r.top, r.right, r.bottom};
}

Point Win32Platform::ClientToScreen(Hwnd window, Point client) {
    POINT p{client.x, client.y};
    ::ClientToScreen(ToHwnd(window), &p);
    return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
}

// Loaded as an image of its own, not shared, so that destroying it is right.
Hcursor Win32Platform::LoadCursorResource(int id) {
    return reinterpret_cast<Hcursor>(
        LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

void Win32Platform::SetLoadedCursor(Hcursor cursor) {
    ::SetCursor(reinterpret_cast<HCURSOR>(cursor));
}

void Win32Platform::DestroyCursor(Hcursor cursor) {
    ::DestroyCursor(reinterpret_cast<HCURSOR>(cursor));
}

Hicon Win32Platform::LoadIcon(int id) {
    return reinterpret_cast<Hicon>(
        LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

void Win32Platform::DestroyIcon(Hicon icon) { ::DestroyIcon(reinterpret_cast<HICON>(icon)); }

// The taskbar and the task switcher take the icon from here; the system scales it.
void Win32Platform::SetWindowIcon(Hwnd window, Hicon icon) {
    SendMessageW(ToHwnd(window), WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon));
    SendMessageW(ToHwnd(window), WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon));
}

bool Win32Platform::IsIconic(Hwnd window) { return ::IsIconic(ToHwnd(window)) != FALSE; }

Hdc Win32Platform::BeginPaint(Hwnd window) {
    PAINTSTRUCT& paint = paints_[ToHwnd(window)];
    return reinterpret_cast<Hdc>(::BeginPaint(ToHwnd(window), &paint));
}

void Win32Platform::EndPaint(Hwnd window, Hdc) {
    auto it = paints_.find(ToHwnd(window));
    if (it == paints_.end()) return;
    ::EndPaint(ToHwnd(window), &it->second);
    paints_.erase(it);
}

void Win32Platform::SetMapMode(Hdc dc, int mode) { ::SetMapMode(reinterpret_cast<HDC>(dc), mode); }

void Win32Platform::DrawIcon(Hdc dc, int x, int y, Hicon icon) {
    ::DrawIcon(reinterpret_cast<HDC>(dc), x, y, reinterpret_cast<HICON>(icon));
}

std::intptr_t Win32Platform::DefWindowProc(Hwnd window, std::uint32_t message,
                                           std::uintptr_t wParam, std::intptr_t lParam) {
    return ::DefWindowProcW(ToHwnd(window), message, wParam, lParam);
}

}  // namespace qm::win32
