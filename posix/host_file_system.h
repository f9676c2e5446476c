#pragma once

#include "platform/file_system.h"

namespace qm {

// The POSIX host's file system.
FileSystem& HostFileSystem();

}  // namespace qm
