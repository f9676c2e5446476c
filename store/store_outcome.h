#pragma once

namespace qm {

// How a load or a save of the data file ended; the user interface decides what it shows.
// kReadOnly: a file the save would replace is marked read-only; kChangedOnDisk: another
// program has changed the data file since this run loaded or saved it. Neither save wrote.
enum class StoreOutcome { kOk, kNoMemory, kReadFailed, kWriteFailed, kReadOnly, kChangedOnDisk };

}  // namespace qm
