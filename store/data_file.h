#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "store/reg_list.h"
#include "store/store_outcome.h"

namespace qm {

struct DataFilePaths {
    std::string data;    // QUIKMN.DAT
    std::string backup;  // QUIKMN.BAK
};

// Where a save writes before it replaces the data file; never read as data while the data
// file is there.
std::string TemporaryPath(const DataFilePaths& paths);
// Where a save copies the data file before the copy replaces the backup.
std::string BackupTemporaryPath(const DataFilePaths& paths);

struct LoadedStore {
    std::unique_ptr<CRegList> store;  // never null
    StoreOutcome outcome;
    std::optional<FileStamp> stamp;  // the file as it was read; nullopt when there was none
    bool damaged = false;            // kReadFailed: the file was read, and is no store
};

// A missing file gives an empty store and kOk, an unreadable one an empty store and
// kReadFailed (kNoMemory for memory). The file on disk is never touched.
LoadedStore LoadData(const std::string& path, FileSystem& files);

// A data file that does not read as a store, renamed so that no save replaces it: the first of
// "QUIKMN.DAT.unreadable", "QUIKMN.DAT.unreadable-2", ... -9 that is free. Its new name (in
// the data file's folder), or nullopt when it could not be moved. With the data file gone, the next
// start puts the backup back (RecoverDataFile), and a save writes a new data file without touching
// the backup.
std::optional<std::string> KeepUnreadableAside(const DataFilePaths& paths, FileSystem& files);

// What a start found of a save that was stopped before the data file was back in its place.
enum class Recovery { kNone, kFromTemporary, kFromBackup };

// Before the load: a missing data file is put back from the whole temporary file a save left,
// else from a whole backup. A failure leaves the files as they were.
Recovery RecoverDataFile(const DataFilePaths& paths, FileSystem& files);

// What a save checks the files against, and tells beyond its outcome.
struct SaveCheck {
    // The data file as this run last loaded or saved it (nullopt: there was none). A save that
    // finds another one there returns kChangedOnDisk, unless told to replace it; a save that
    // succeeds notes the file it wrote.
    std::optional<FileStamp> known;
    bool replaceChanged = false;
    // kReadOnly: the name of the file that refuses to be replaced.
    std::string refusing;
};

// Writes the store to the temporary file and flushes it to the disk; copies a data file that
// reads as a whole store to the backup (through a temporary file of its own); then the
// temporary file replaces the data file in one step, so that the data file is there at every
// moment. A read-only data file or backup is never replaced (kReadOnly, before anything is
// written). A failure leaves the data file as it was, removes the temporary files and leaves
// the store marked modified, so it is still offered for saving.
StoreOutcome SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files,
                      SaveCheck* check = nullptr);

}  // namespace qm
