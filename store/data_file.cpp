#include "store/data_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "store/errors.h"
#include "store/reg_list_io.h"

namespace qm {

namespace {

using Bytes = std::vector<std::uint8_t>;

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

class BytesSource final : public ByteSource {
public:
    explicit BytesSource(const Bytes& bytes) : bytes_(bytes) {}
    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        const std::size_t chunk = std::min(size, bytes_.size() - offset_);
        std::memcpy(data, bytes_.data() + offset_, chunk);
        offset_ += chunk;
        return chunk;
    }

private:
    const Bytes& bytes_;
    std::size_t offset_ = 0;
};

Bytes ReadAll(FileSystem& files, const std::string& path) {
    std::unique_ptr<InputFile> file = files.OpenForReading(path);
    Bytes bytes;
    std::uint8_t chunk[4096];
    while (const std::size_t got = file->Read(chunk, sizeof chunk)) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    file->Close();
    return bytes;
}

// About a second in all: a scanner or an indexer lets go of a new file within that.
constexpr int kRenameAttempts = 20;
constexpr std::chrono::milliseconds kRenamePause{50};

void RenameWhenFree(FileSystem& files, const std::string& from, const std::string& to) {
    for (int attempt = 1;; ++attempt) {
        try {
            files.Rename(from, to);
            return;
        } catch (const FileHeldError&) {
            if (attempt == kRenameAttempts) throw;
        }
        files.Pause(kRenamePause);
    }
}

// The bytes of a file that reads as a whole store; nullopt for one that does not (cut short
// by an older program or a crash, damaged by hand), which never takes a good file's place.
std::optional<Bytes> WholeStore(FileSystem& files, const std::string& path) {
    if (!files.Exists(path)) return std::nullopt;
    Bytes bytes = ReadAll(files, path);
    try {
        BytesSource source(bytes);
        ReadRegList(source);
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
    return bytes;
}

template <class Write>
void WriteToDisk(FileSystem& files, const std::string& path, Write write) {
    std::unique_ptr<OutputFile> file = files.Create(path);
    write(*file);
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

void RemoveIfThere(FileSystem& files, const std::string& path) {
    if (files.Exists(path)) Tidy([&] { files.Remove(path); });
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file that is not there has nothing another program could have put in it.
bool ChangedSince(FileSystem& files, const std::string& path,
                  const std::optional<FileStamp>& known) {
    const std::optional<FileStamp> now = files.Stamp(path);
    return now.has_value() && now != known;
}

}  // namespace

std::string TemporaryPath(const DataFilePaths& paths) { return paths.data + ".tmp"; }
std::string BackupTemporaryPath(const DataFilePaths& paths) { return paths.backup + ".tmp"; }

LoadedStore LoadData(const std::string& path, FileSystem& files) {
    if (!files.Exists(path)) return {std::make_unique<CRegList>(), StoreOutcome::kOk, {}};
    const std::optional<FileStamp> stamp = files.Stamp(path);
    std::unique_ptr<CRegList> store;
    bool damaged = false;
    const StoreOutcome outcome = Attempt(StoreOutcome::kReadFailed, [&] {
        std::unique_ptr<InputFile> file = files.OpenForReading(path);
        try {
            store = ReadRegList(*file);
        } catch (const ArchiveError&) {
            damaged = true;
            throw;
        }
        file->Close();
    });
    if (outcome != StoreOutcome::kOk) store = std::make_unique<CRegList>();
    return {std::move(store), outcome, stamp, damaged};
}

std::optional<std::string> KeepUnreadableAside(const DataFilePaths& paths, FileSystem& files) {
    constexpr int kNames = 9;
    for (int n = 1; n <= kNames; ++n) {
        std::string aside = paths.data + ".unreadable";
        if (n > 1) {
            aside += '-';
            aside += std::to_string(n);
        }
        if (files.Exists(aside)) continue;
        try {
            files.Rename(paths.data, aside);
            return FileName(aside);
        } catch (const FileError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Recovery RecoverDataFile(const DataFilePaths& paths, FileSystem& files) {
    if (files.Exists(paths.data)) return Recovery::kNone;
    const std::string temporary = TemporaryPath(paths);
    Recovery recovery = Recovery::kNone;
    Attempt(StoreOutcome::kReadFailed, [&] {
        if (WholeStore(files, temporary)) {
            RenameWhenFree(files, temporary, paths.data);
            recovery = Recovery::kFromTemporary;
        } else if (std::optional<Bytes> backup = WholeStore(files, paths.backup)) {
            WriteToDisk(files, temporary,
                        [&](OutputFile& file) { file.Write(backup->data(), backup->size()); });
            RenameWhenFree(files, temporary, paths.data);
            recovery = Recovery::kFromBackup;
        }
    });
    return recovery;
}

// The new data is whole on the disk before any good file is touched, the backup is a copy,
// and each rename replaces a file in one step, so the last good data is always there as the
// data file.
StoreOutcome SaveData(CRegList& store, const DataFilePaths& paths, FileSystem& files,
                      SaveCheck* check) {
    for (const std::string* path : {&paths.data, &paths.backup}) {
        if (!files.IsReadOnly(*path)) continue;
        if (check != nullptr) check->refusing = FileName(*path);
        return StoreOutcome::kReadOnly;
    }
    if (check != nullptr && !check->replaceChanged &&
        ChangedSince(files, paths.data, check->known)) {
        return StoreOutcome::kChangedOnDisk;
    }
    const std::string temporary = TemporaryPath(paths);
    const std::string backupTemporary = BackupTemporaryPath(paths);
    const StoreOutcome outcome = Attempt(StoreOutcome::kWriteFailed, [&] {
        WriteToDisk(files, temporary, [&](OutputFile& file) { WriteRegList(store, file); });
        if (std::optional<Bytes> current = WholeStore(files, paths.data)) {
            WriteToDisk(files, backupTemporary,
                        [&](OutputFile& file) { file.Write(current->data(), current->size()); });
            RenameWhenFree(files, backupTemporary, paths.backup);
        }
        RenameWhenFree(files, temporary, paths.data);
    });
    if (outcome != StoreOutcome::kOk) {
        RemoveIfThere(files, temporary);
        RemoveIfThere(files, backupTemporary);
        store.SetModified();
        return outcome;
    }
    if (check != nullptr) {
        check->known = files.Stamp(paths.data);
        check->replaceChanged = false;
    }
    return StoreOutcome::kOk;
}

}  // namespace qm
