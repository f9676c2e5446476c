#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/feedback.h"
#include "platform/pointer.h"
#include "res/string_ids.h"
#include "store/data_file.h"

namespace qm {

// The text that tells the user how a load or save ended: 51, 52, 53 or 54 (which names the
// file); none for success and for a changed data file, which is a question.
std::optional<StringId> StoreOutcomeMessage(StoreOutcome outcome);

// Loading and saving as the user sees them: the wait cursor while they run, the arrow after,
// and a failure's message in an error box owned by `owner` (none while no window exists).
// Before the load, a data file that an interrupted save left missing is recovered, and the
// user told so (55, 56); a data file that is no store is kept aside (KeepUnreadableAside),
// the user told where (52 with 58, or 59), and the backup recovered as for a missing one.
// `check` notes the file as loaded.
std::unique_ptr<CRegList> LoadDataShowingFailure(Feedback& feedback, Pointer& pointer,
                                                 FileSystem& files, const DataFilePaths& paths,
                                                 SaveCheck& check);
// A data file that another program has changed since is replaced only when the user says so
// (13). True when the store is on the disk.
bool SaveDataShowingFailure(Feedback& feedback, Pointer& pointer, Hwnd owner, FileSystem& files,
                            CRegList& store, const DataFilePaths& paths, SaveCheck& check);

}  // namespace qm
