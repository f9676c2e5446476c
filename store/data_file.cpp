#include "store/data_file.h"

#include <new>

#include "store/archive.h"
#include "store/errors.h"

namespace qm {

namespace {

constexpr std::uint32_t kErrorStyle = kMbOk | kMbIconExclamation;

}  // namespace

std::unique_ptr<CRegList> LoadData(const std::string& path, FileSystem& files, DataFileUi& ui) {
    if (!files.Exists(path)) return std::make_unique<CRegList>();
    StringId failure;
    try {
        std::unique_ptr<InputFile> file = files.OpenForReading(path);
        CArchive ar(*file);
        std::unique_ptr<CRegList> store = ar.ReadObjectOf<CRegList>({&CRegList::kClass});
        file->Close();
        return store;
    } catch (const std::bad_alloc&) {
        failure = kIdsMemoryError;
    } catch (const FileError&) {
        failure = kIdsReadError;
    } catch (const ArchiveError&) {
        failure = kIdsReadError;
    }
    ui.ShowMessage(failure, kNoWindow, kErrorStyle);
    return std::make_unique<CRegList>();
}

void SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files, DataFileUi& ui,
              Hwnd owner) {
    ui.SetCursor(SystemCursor::kWait);
    try {
        if (files.Exists(paths.backup)) files.Remove(paths.backup);
        if (files.Exists(paths.data)) files.Rename(paths.data, paths.backup);
        std::unique_ptr<OutputFile> file = files.Create(paths.data);
        CArchive ar(*file);
        ar.WriteObject(store);
        ar.Flush();
        file->Close();
    } catch (const std::bad_alloc&) {
        store.SetModified();
        ui.ShowMessage(kIdsMemoryError, owner, kErrorStyle);
    } catch (const FileError&) {
        store.SetModified();
        ui.ShowMessage(kIdsWriteError, owner, kErrorStyle);
    } catch (const ArchiveError&) {
        store.SetModified();
        ui.ShowMessage(kIdsWriteError, owner, kErrorStyle);
    }
    ui.SetCursor(SystemCursor::kArrow);
}

}  // namespace qm
