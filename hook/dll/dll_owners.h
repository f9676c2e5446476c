#pragma once

// Scoped owners of what the DLL gets from the system and must give back.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace qm::dll {

struct CloseHandleDeleter {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct UnmapViewDeleter {
    void operator()(void* view) const { UnmapViewOfFile(view); }
};
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};

using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseHandleDeleter>;
template <class T>
using OwnedView = std::unique_ptr<T, UnmapViewDeleter>;
using OwnedLocal = std::unique_ptr<void, LocalFreeDeleter>;

}  // namespace qm::dll
