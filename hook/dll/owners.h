#pragma once

// Scoped owners of what the program and the DLL get from the system and must give back.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace qm {

struct CloseHandleDeleter {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct UnmapViewDeleter {
    void operator()(void* view) const { UnmapViewOfFile(view); }
};
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
struct UnhookDeleter {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
struct UnhookWinEventDeleter {
    void operator()(HWINEVENTHOOK hook) const { UnhookWinEvent(hook); }
};

// A kernel handle, closed when it goes out of scope.
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseHandleDeleter>;
template <class T>
using OwnedView = std::unique_ptr<T, UnmapViewDeleter>;
using OwnedLocal = std::unique_ptr<void, LocalFreeDeleter>;
using OwnedHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, UnhookDeleter>;
using OwnedWinEventHook =
    std::unique_ptr<std::remove_pointer_t<HWINEVENTHOOK>, UnhookWinEventDeleter>;

}  // namespace qm
