// The window placement role of the Win32 platform.
#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

HWND ToHwnd(Hwnd window) { return reinterpret_cast<HWND>(window); }

Rect FromRect(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom)};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        auto& list = *reinterpret_cast<std::vector<Rect>*>(areas);
        const Rect area = FromRect(info.rcWork);
        if (info.dwFlags & MONITORINFOF_PRIMARY) {
            list.insert(list.begin(), area);
        } else {
            list.push_back(area);
        }
    }
    return TRUE;
}

}  // namespace

void Win32Platform::SetWindowPos(Hwnd window, int x, int y, std::uint32_t flags) {
    ::SetWindowPos(ToHwnd(window), nullptr, x, y, 0, 0, flags);
}

std::vector<Rect> Win32Platform::GetWorkAreas() {
    std::vector<Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

}  // namespace qm::win32
