// Edit controls and the keyboard focus. A Win32 edit counts its selection in UTF-16 units;
// the core counts in bytes of the CP932 text, as the program always has.
#include <algorithm>
#include <limits>

#include "win32/cp932_text.h"
#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

HWND ToHwnd(Hwnd window) { return reinterpret_cast<HWND>(window); }

std::wstring WindowTextW(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

std::int16_t ToInt16(std::size_t value) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(value < kMax ? value : kMax);
}

// CP932 bytes of the text ahead of the UTF-16 position.
std::int16_t BytesBefore(std::wstring_view text, DWORD unit) {
    return ToInt16(WideToCp932(text.substr(0, std::min<std::size_t>(unit, text.size()))).size());
}

// The UTF-16 position of the character that begins at (or first after) CP932 byte `bytes`.
int UnitAt(std::wstring_view text, std::int16_t bytes) {
    std::size_t counted = 0;
    std::size_t unit = 0;
    while (unit < text.size() && counted < static_cast<std::size_t>(bytes)) {
        const std::size_t length = IS_HIGH_SURROGATE(text[unit]) ? 2 : 1;
        counted += WideToCp932(text.substr(unit, length)).size();
        unit += length;
    }
    return static_cast<int>(std::min(unit, text.size()));
}

}  // namespace

EditSelection Win32Platform::GetEditSel(Hwnd edit) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(ToHwnd(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WindowTextW(ToHwnd(edit));
    return {BytesBefore(text, start), BytesBefore(text, end)};
}

void Win32Platform::SetEditSel(Hwnd edit, std::int16_t start, std::int16_t end) {
    const std::wstring text = WindowTextW(ToHwnd(edit));
    const int to = end < 0 ? -1 : UnitAt(text, end);
    ::SendMessageW(ToHwnd(edit), EM_SETSEL, static_cast<WPARAM>(UnitAt(text, start)), to);
}

void Win32Platform::SetWindowText(Hwnd window, std::string_view text) {
    SetWindowTextW(ToHwnd(window), Cp932ToWide(text).c_str());
}

void Win32Platform::EnableWindow(Hwnd window, bool enabled) {
    ::EnableWindow(ToHwnd(window), enabled ? TRUE : FALSE);
}

void Win32Platform::SetFocus(Hwnd window) { ::SetFocus(ToHwnd(window)); }

void Win32Platform::BringToFront(Hwnd window) {
    SetForegroundWindow(GetAncestor(ToHwnd(window), GA_ROOT));
}

}  // namespace qm::win32
