#pragma once

#include <memory>
#include <string>

#include "platform/types.h"
#include "res/string_ids.h"
#include "store/file_system.h"
#include "store/reg_list.h"

namespace qm {

// What loading and saving show the user.
class DataFileUi {
public:
    virtual ~DataFileUi() = default;
    virtual void ShowMessage(StringId text, Hwnd owner, std::uint32_t style) = 0;
    virtual void SetCursor(SystemCursor cursor) = 0;
};

struct DataFilePaths {
    std::string data;    // QUIKMN.DAT
    std::string backup;  // QUIKMN.BAK
};

// Never returns without a store: a missing file gives an empty one silently, an unreadable one
// an empty one after message 52 (51 for memory). The file on disk is never touched.
std::unique_ptr<CRegList> LoadData(const std::string& path, FileSystem& files, DataFileUi& ui);

// Moves the data file to the backup and writes the store anew. On failure shows 53 (51 for
// memory) owned by `owner` and leaves the store marked modified, so it is still offered for
// saving.
void SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files, DataFileUi& ui,
              Hwnd owner);

}  // namespace qm
