// e2e-hook-latency: how soon after a top-level window is created its thread has the hook DLL.
// `e2e-hook-latency N DLL` starts itself N times; each start creates a window, then retrieves
// a message of its own again and again until DLL (QUIKMNHK.DLL or QUIKHK32.DLL) is loaded, which
// happens at the first retrieval after its thread was hooked, and prints the microseconds from
// CreateWindowExW's return. It links no DLL of the program's, so each start begins without it.
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kGiveUpMs = 5000;

long long Microseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER t;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t);
    return t.QuadPart * 1000000 / frequency.QuadPart;
}

// Whether `dll` is among this process's modules, from the loader's own list: asked by name
// (GetModuleHandleW), Wine searches the whole DLL path for a DLL not loaded yet, over a
// millisecond in which no message is retrieved and which would be counted.
bool Loaded(const wchar_t* dll) {
    static PEB* const process = [] {
        PROCESS_BASIC_INFORMATION basic{};
        NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic,
                                  sizeof basic, nullptr);
        return basic.PebBaseAddress;
    }();
    LIST_ENTRY* const head = &process->Ldr->InMemoryOrderModuleList;
    const std::size_t length = std::wcslen(dll);
    for (LIST_ENTRY* link = head->Flink; link != head; link = link->Flink) {
        const UNICODE_STRING& path =
            CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks)->FullDllName;
        const std::size_t chars = path.Length / sizeof(wchar_t);
        if (chars > length && path.Buffer[chars - length - 1] == L'\\' &&
            _wcsnicmp(path.Buffer + chars - length, dll, length) == 0) {
            return true;
        }
    }
    return false;
}

int OneWindow(const wchar_t* dll) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuikmnLatencyProbe";
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"latency", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                        100, nullptr, nullptr, windowClass.hInstance, nullptr);
    const long long created = Microseconds();
    if (window == nullptr) return 1;
    while (!Loaded(dll)) {
        if (Microseconds() - created > kGiveUpMs * 1000LL) {
            std::printf("none\n");
            return 1;
        }
        PostMessageW(window, WM_NULL, 0, 0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    std::printf("%lld\n", Microseconds() - created);
    return 0;
}

// The microseconds one start printed, or -1.
long long RunOnce(const wchar_t* dll) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" child " + dll;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    const bool started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &info);
    CloseHandle(writeEnd);
    std::string output;
    char buffer[64];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        output.append(buffer, got);
    }
    CloseHandle(readEnd);
    if (!started) return -1;
    WaitForSingleObject(info.hProcess, kGiveUpMs * 2);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return output.empty() || output[0] < '0' || output[0] > '9' ? -1 : std::stoll(output);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"child") return OneWindow(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e-hook-latency N DLL\n");
        return 2;
    }
    std::vector<double> ms;
    int missed = 0;
    for (int i = 0; i < _wtoi(argv[1]); ++i) {
        const long long us = RunOnce(argv[2]);
        if (us < 0) {
            ++missed;
        } else {
            ms.push_back(static_cast<double>(us) / 1000.0);
        }
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) {
        std::printf("no window's thread hooked within %lu ms; %d windows\n", kGiveUpMs, missed);
        return 1;
    }
    std::printf(
        "window created to its thread hooked: median %.2f ms, %.2f-%.2f ms over %zu "
        "windows, %d not hooked within %lu ms\n",
        ms[ms.size() / 2], ms.front(), ms.back(), ms.size(), missed, kGiveUpMs);
    return missed == 0 ? 0 : 1;
}
