#pragma once

#include "platform/win32/windows_api.h"

#include <memory>
#include <type_traits>

namespace qm::win32 {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// A kernel handle that is closed when it goes out of scope.
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

}  // namespace qm::win32
