#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "store/errors.h"
#include "store/read_ahead.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowFileError(const char* what, const std::string& path) {
    throw FileError(std::string(what) + " " + path + ": " + std::strerror(errno));
}

class HostOutputFile final : public OutputFile {
public:
    HostOutputFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~HostOutputFile() override {
        if (file_ != nullptr) std::fclose(file_);
    }

    void Write(const std::uint8_t* data, std::size_t size) override {
        if (std::fwrite(data, 1, size, file_) != size) ThrowFileError("cannot write", path_);
    }

    void FlushToDisk() override {
        if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
            ThrowFileError("cannot flush", path_);
        }
    }

    void Close() override {
        std::FILE* file = file_;
        file_ = nullptr;
        if (std::fclose(file) != 0) ThrowFileError("cannot close", path_);
    }

private:
    std::FILE* file_;
    std::string path_;
};

// From a buffer of its own a read of the archive's is a copy, half the instructions of the C
// library's stream, which also took a system call for every 4 KiB; 16 KiB spares most of the
// calls without a large block to fault in.
constexpr std::size_t kReadBuffer = 16 << 10;

class HostInputFile final : public InputFile {
public:
    HostInputFile(int descriptor, std::string path, std::unique_ptr<std::uint8_t[]> buffer)
        : descriptor_(descriptor), path_(std::move(path)), buffer_(std::move(buffer)) {}
    ~HostInputFile() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        return ahead_.Read(
            data, size, buffer_.get(), kReadBuffer,
            [this](std::uint8_t* to, std::size_t most) { return ReadSome(to, most); });
    }

    void Close() override {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) ThrowFileError("cannot close", path_);
    }

private:
    std::size_t ReadSome(std::uint8_t* data, std::size_t size) {
        for (;;) {
            const ssize_t got = ::read(descriptor_, data, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) ThrowFileError("cannot read", path_);
        }
    }

    int descriptor_;
    std::string path_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    ReadAhead ahead_;
};

class StdFileSystem final : public FileSystem {
public:
    // lstat itself, as the library's status of a path would be: a load asks this first, and in
    // a process that has just started the library's first call took some 30 us, ten stats.
    bool Exists(const std::string& path) override {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0;
    }

    bool IsReadOnly(const std::string& path) override {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
               (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }

    std::optional<FileStamp> Stamp(const std::string& path) override {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return std::nullopt;
        return FileStamp{static_cast<std::uint64_t>(status.st_size),
                         static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                             static_cast<std::uint64_t>(status.st_mtim.tv_nsec)};
    }

    void Remove(const std::string& path) override {
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(path, error)) || std::remove(path.c_str()) != 0) {
            ThrowFileError("cannot delete", path);
        }
    }

    void Rename(const std::string& from, const std::string& to) override {
        if (std::rename(from.c_str(), to.c_str()) != 0) ThrowFileError("cannot rename", from);
        SyncDirectoryOf(to);
    }

    void Pause(std::chrono::milliseconds time) override { std::this_thread::sleep_for(time); }

    std::unique_ptr<OutputFile> Create(const std::string& path) override {
        return std::make_unique<HostOutputFile>(Open(path, "wb"), path);
    }

    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kReadBuffer);
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) ThrowFileError("cannot open", path);
        try {
            return std::make_unique<HostInputFile>(descriptor, path, std::move(buffer));
        } catch (...) {
            ::close(descriptor);
            throw;
        }
    }

private:
    // The new name reaches the disk too. Not every file system can flush a directory, and the
    // rename has happened either way, so a refusal is no failure of the rename.
    static void SyncDirectoryOf(const std::string& path) {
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
