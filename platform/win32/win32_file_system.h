#pragma once

#include "store/file_system.h"

namespace qm::win32 {

// The data files through the W API: the paths are CP932 like every text of the program.
FileSystem& Win32FileSystem();

}  // namespace qm::win32
