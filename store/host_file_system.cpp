/*
 * Carries out file operations through the C library's streams and POSIX calls, behind one shared
 * object that keeps no state of its own. Opening hands the caller a HostFile that owns its stream.
 * Failed operations throw FileError with the text of errno, while the queries answer false or
 * nullopt. A writer that must know its bytes arrived calls Write, FlushToDisk and Close in that
 * order, as the destructor closes without reporting a failure.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/errors.h"
#include "store/file_system.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// errno is read here, so nothing that may change it should run between the failed call and this
// one.
[[noreturn]] void ThrowFileError(const char* what, const std::string& path) {
    throw FileError(std::string(what) + " " + path + ": " + std::strerror(errno));
}

// The archive reads 512 bytes at a time: a buffer of this size spares most of the system calls
// that the C library's own (a page) would take, without a large block to fault in.
constexpr std::size_t kReadBuffer = 16 << 10;

class HostFile : public OutputFile, public InputFile {
public:
    HostFile(std::FILE* file, std::string path, std::unique_ptr<char[]> buffer = nullptr)
        : file_(file), path_(std::move(path)), buffer_(std::move(buffer)) {}
    ~HostFile() override {
        if (file_ != nullptr) std::fclose(file_);
    }

    void Write(const std::uint8_t* data, std::size_t size) override {
        if (std::fwrite(data, 1, size, file_) != size) ThrowFileError("cannot write", path_);
    }

    void FlushToDisk() override {
        // fflush hands the stream's bytes to the system and fsync sends the system's to the disk;
        // the other way round, buffered bytes would miss the fsync.
        if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
            ThrowFileError("cannot flush", path_);
        }
    }

    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        const std::size_t got = std::fread(data, 1, size, file_);
        // fread gives 0 both at the end and on an error, and only ferror tells them apart. Bytes
        // that came before an error are still returned.
        if (got == 0 && std::ferror(file_)) ThrowFileError("cannot read", path_);
        return got;
    }

    void Close() override {
        std::FILE* file = file_;
        // Cleared before the close: the stream is gone even when fclose fails, and the destructor
        // must not close it again.
        file_ = nullptr;
        if (std::fclose(file) != 0) ThrowFileError("cannot close", path_);
    }

private:
    std::FILE* file_;
    std::string path_;
    // Must outlive the stream, which it does: the destructor's body closes the stream before the
    // members are destroyed.
    std::unique_ptr<char[]> buffer_;  // the stream's, once it has been given one
};

class StdFileSystem final : public FileSystem {
public:
    bool Exists(const std::string& path) override {
        std::error_code error;
        // The link itself is looked at, so a link whose target is gone still exists. An error
        // counts as absent.
        return fs::exists(fs::symlink_status(path, error));
    }

    bool IsReadOnly(const std::string& path) override {
        struct stat status {};
        // Only a regular file without a single write bit counts: mode 0444 does, 0644 does not,
        // whoever is asking.
        return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
               (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }

    std::optional<FileStamp> Stamp(const std::string& path) override {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return std::nullopt;
        // Nanoseconds in one number: 2 s and 5 ns give 2000000005. The seconds are widened before
        // they are multiplied.
        return FileStamp{static_cast<std::uint64_t>(status.st_size),
                         static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                             static_cast<std::uint64_t>(status.st_mtim.tv_nsec)};
    }

    void Remove(const std::string& path) override {
        std::error_code error;
        // std::remove would delete an empty directory too, so directories are ruled out first.
        if (fs::is_directory(fs::symlink_status(path, error)) || std::remove(path.c_str()) != 0) {
            ThrowFileError("cannot delete", path);
        }
    }

    void Rename(const std::string& from, const std::string& to) override {
        if (std::rename(from.c_str(), to.c_str()) != 0) ThrowFileError("cannot rename", from);
        SyncDirectoryOf(to);
    }

    std::unique_ptr<OutputFile> Create(const std::string& path) override {
        return std::make_unique<HostFile>(Open(path, "wb"), path);
    }

    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        // Allocated before the file is opened, so that running out of memory here leaves no stream
        // open.
        auto buffer = std::make_unique_for_overwrite<char[]>(kReadBuffer);
        std::FILE* file = Open(path, "rb");
        std::setvbuf(file, buffer.get(), _IOFBF, kReadBuffer);
        return std::make_unique<HostFile>(file, path, std::move(buffer));
    }

private:
    // The new name reaches the disk too. Not every file system can flush a directory, and the
    // rename has happened either way, so a refusal is no failure of the rename.
    static void SyncDirectoryOf(const std::string& path) {
        // A bare file name has an empty parent, which stands for the current directory.
        const fs::path parent = fs::path(path).parent_path();
        const int directory = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
        if (directory < 0) return;
        ::fsync(directory);
        ::close(directory);
    }

    static std::FILE* Open(const std::string& path, const char* mode) {
        std::FILE* file = std::fopen(path.c_str(), mode);
        if (file == nullptr) ThrowFileError("cannot open", path);
        return file;
    }
};

}  // namespace

FileSystem& HostFileSystem() {
    static StdFileSystem instance;
    return instance;
}

}  // namespace qm
