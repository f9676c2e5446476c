#pragma once

#include <memory>
#include <string>

#include "platform/feedback.h"
#include "platform/pointer.h"
#include "res/string_ids.h"
#include "store/data_file.h"

namespace qm {

// Loading and saving as the user sees them: the wait cursor while they run, the arrow after,
// and a failure's message in an error box owned by `owner` (none while no window exists).
std::unique_ptr<CRegList> LoadDataShowingFailure(Feedback& feedback, Pointer& pointer,
                                                 FileSystem& files, const std::string& path);
void SaveDataShowingFailure(Feedback& feedback, Pointer& pointer, Hwnd owner, FileSystem& files,
                            CRegList& store, const DataFilePaths& paths);

}  // namespace qm
