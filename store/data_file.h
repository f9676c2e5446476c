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

struct LoadedStore {
    std::unique_ptr<CRegList> store;  // never null
    StoreOutcome outcome;
};

// A missing file gives an empty store and kOk, an unreadable one an empty store and
// kReadFailed (kNoMemory for memory). The file on disk is never touched.
LoadedStore LoadData(const std::string& path, FileSystem& files);

// Moves the data file to the backup and writes the store anew. After a failure the store is
// left marked modified, so it is still offered for saving.
StoreOutcome SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files);

}  // namespace qm
