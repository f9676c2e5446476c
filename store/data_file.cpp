#include "store/data_file.h"

#include <new>

#include "store/errors.h"
#include "store/reg_list_io.h"

namespace qm {

namespace {

// Runs `step`, telling the three kinds of failure that loading and saving report apart.
template <class Step>
StoreOutcome Attempt(StoreOutcome fileFailure, Step step) {
    try {
        step();
        return StoreOutcome::kOk;
    } catch (const std::bad_alloc&) {
        return StoreOutcome::kNoMemory;
    } catch (const FileError&) {
        return fileFailure;
    } catch (const ArchiveError&) {
        return fileFailure;
    }
}

// Only a file that reads as a whole store may take the backup's place; one that does not (cut
// short by an older program, damaged by hand) leaves the backup, which then holds the data.
bool ReadsAsAStore(FileSystem& files, const std::string& path) {
    try {
        std::unique_ptr<InputFile> file = files.OpenForReading(path);
        ReadRegList(*file);
        file->Close();
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

void WriteToDisk(CRegList& store, FileSystem& files, const std::string& path) {
    std::unique_ptr<OutputFile> file = files.Create(path);
    WriteRegList(store, *file);
    file->FlushToDisk();
    file->Close();
}

// Tidying up after a failed save: the failure is what the user is told of, not this.
template <class Step>
void Tidy(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

std::string TemporaryPath(const DataFilePaths& paths) { return paths.data + ".tmp"; }

LoadedStore LoadData(const std::string& path, FileSystem& files) {
    if (!files.Exists(path)) return {std::make_unique<CRegList>(), StoreOutcome::kOk};
    std::unique_ptr<CRegList> store;
    const StoreOutcome outcome = Attempt(StoreOutcome::kReadFailed, [&] {
        std::unique_ptr<InputFile> file = files.OpenForReading(path);
        store = ReadRegList(*file);
        file->Close();
    });
    if (outcome != StoreOutcome::kOk) store = std::make_unique<CRegList>();
    return {std::move(store), outcome};
}

// The new data is whole on the disk before any good file is touched, and each rename replaces
// a file in one step, so the last good data is always there as the data file or the backup.
StoreOutcome SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files) {
    const std::string temporary = TemporaryPath(paths);
    bool dataMovedToBackup = false;
    const StoreOutcome outcome = Attempt(StoreOutcome::kWriteFailed, [&] {
        WriteToDisk(store, files, temporary);
        if (files.Exists(paths.data) && ReadsAsAStore(files, paths.data)) {
            files.Rename(paths.data, paths.backup);
            dataMovedToBackup = true;
        }
        files.Rename(temporary, paths.data);
    });
    if (outcome != StoreOutcome::kOk) {
        if (dataMovedToBackup) Tidy([&] { files.Rename(paths.backup, paths.data); });
        if (files.Exists(temporary)) Tidy([&] { files.Remove(temporary); });
        store.SetModified();
    }
    return outcome;
}

}  // namespace qm
