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

}  // namespace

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

StoreOutcome SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files) {
    const StoreOutcome outcome = Attempt(StoreOutcome::kWriteFailed, [&] {
        if (files.Exists(paths.backup)) files.Remove(paths.backup);
        if (files.Exists(paths.data)) files.Rename(paths.data, paths.backup);
        std::unique_ptr<OutputFile> file = files.Create(paths.data);
        WriteRegList(store, *file);
        file->Close();
    });
    if (outcome != StoreOutcome::kOk) store.SetModified();
    return outcome;
}

}  // namespace qm
