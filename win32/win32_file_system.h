#pragma once

#include "platform/file_system.h"

namespace qm::win32 {

// The data files through the W API; the paths come as UTF-8 (see PathToWide).
FileSystem& Win32FileSystem();

}  // namespace qm::win32
