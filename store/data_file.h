#pragma once

#include <memory>
#include <string>

#include "store/file_system.h"
#include "store/reg_list.h"
#include "store/store_outcome.h"

namespace qm {

struct DataFilePaths {
    std::string data;    // QUIKMN.DAT
    std::string backup;  // QUIKMN.BAK
};

// Where a save writes before it replaces the data file; never read as data.
std::string TemporaryPath(const DataFilePaths& paths);

struct LoadedStore {
    std::unique_ptr<CRegList> store;  // never null
    StoreOutcome outcome;
};

// A missing file gives an empty store and kOk, an unreadable one an empty store and
// kReadFailed (kNoMemory for memory). The file on disk is never touched.
LoadedStore LoadData(const std::string& path, FileSystem& files);

// Writes the store to the temporary file, flushes it to the disk, then moves the data file to
// the backup and the temporary file to the data file. A failure leaves the data file as it was
// (the backup can be gone), removes the temporary file and leaves the store marked modified,
// so it is still offered for saving.
StoreOutcome SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files);

}  // namespace qm
