#pragma once

namespace qm {

// How a load or a save of the data file ended; the user interface decides what it shows.
enum class StoreOutcome { kOk, kNoMemory, kReadFailed, kWriteFailed };

}  // namespace qm
