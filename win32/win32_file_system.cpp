#include "win32/win32_file_system.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "win32/windows_api.h"

#include "store/errors.h"
#include "store/read_ahead.h"
#include "win32/cp932_text.h"

namespace qm::win32 {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
    throw FileError(std::string(what) + " " + path + " (error " + std::to_string(GetLastError()) +
                    ")");
}

constexpr DWORD kFileBuffer = 64 << 10;

// The archive moves 512 bytes at a time; a buffer of its own spares one system call for each.
// Written out when full, by FlushToDisk and by Close, so a failed write can surface there.
class HandleFile final : public OutputFile, public InputFile {
public:
    HandleFile(HANDLE handle, std::string path)
        : handle_(handle), path_(std::move(path)), buffer_(kFileBuffer) {}
    ~HandleFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    void Write(const std::uint8_t* data, std::size_t size) override {
        if (size > buffer_.size() - pending_) WriteOut();
        if (size >= buffer_.size()) return WriteThrough(data, size);
        std::memcpy(buffer_.data() + pending_, data, size);
        pending_ += size;
    }
    void FlushToDisk() override {
        WriteOut();
        if (!FlushFileBuffers(handle_)) Fail("cannot flush", path_);
    }
    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        return ahead_.Read(
            data, size, buffer_.data(), kFileBuffer, [this](std::uint8_t* to, std::size_t most) {
                return ReadSome(to, static_cast<DWORD>(std::min<std::size_t>(most, MAXDWORD)));
            });
    }
    void Close() override {
        WriteOut();
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) Fail("cannot close", path_);
    }

private:
    void WriteOut() {
        const std::size_t size = pending_;
        pending_ = 0;
        if (size > 0) WriteThrough(buffer_.data(), size);
    }
    void WriteThrough(const std::uint8_t* data, std::size_t size) {
        DWORD written = 0;
        if (!WriteFile(handle_, data, static_cast<DWORD>(size), &written, nullptr) ||
            written != size) {
            Fail("cannot write", path_);
        }
    }
    std::size_t ReadSome(std::uint8_t* data, DWORD size) {
        DWORD got = 0;
        if (!ReadFile(handle_, data, size, &got, nullptr)) Fail("cannot read", path_);
        return got;
    }

    HANDLE handle_;
    std::string path_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pending_ = 0;  // writing: bytes not yet written out
    ReadAhead ahead_;          // reading
};

class Win32Files final : public FileSystem {
public:
    bool Exists(const std::string& path) override {
        return GetFileAttributesW(FilePathToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    bool IsReadOnly(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(FilePathToWide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
                   FILE_ATTRIBUTE_READONLY;
    }
    std::optional<FileStamp> Stamp(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(FilePathToWide(path).c_str(), GetFileExInfoStandard, &data)) {
            return std::nullopt;
        }
        return FileStamp{static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow,
                         static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                             data.ftLastWriteTime.dwLowDateTime};
    }
    void Remove(const std::string& path) override {
        if (!DeleteFileW(FilePathToWide(path).c_str())) Fail("cannot delete", path);
    }
    void Rename(const std::string& from, const std::string& to) override {
        // Windows refuses to replace a read-only file; Wine run by root does not.
        const DWORD target = GetFileAttributesW(FilePathToWide(to).c_str());
        if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_READONLY) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            Fail("cannot replace", to);
        }
        if (!MoveFileExW(FilePathToWide(from).c_str(), FilePathToWide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            // A file another program opened without sharing its deletion refuses the rename
            // (the read-only case is refused above, before it can read as such).
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                error == ERROR_LOCK_VIOLATION) {
                throw FileHeldError("held by another program: " + to + " (error " +
                                    std::to_string(error) + ")");
            }
            Fail("cannot rename", from);
        }
    }
    void Pause(std::chrono::milliseconds time) override { Sleep(static_cast<DWORD>(time.count())); }
    std::unique_ptr<OutputFile> Create(const std::string& path) override {
        return std::make_unique<HandleFile>(Open(path, GENERIC_WRITE, CREATE_ALWAYS), path);
    }
    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        return std::make_unique<HandleFile>(Open(path, GENERIC_READ, OPEN_EXISTING), path);
    }

private:
    static HANDLE Open(const std::string& path, DWORD access, DWORD disposition) {
        HANDLE handle = CreateFileW(FilePathToWide(path).c_str(), access, FILE_SHARE_READ, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) Fail("cannot open", path);
        return handle;
    }
};

}  // namespace

FileSystem& Win32FileSystem() {
    static Win32Files files;
    return files;
}

}  // namespace qm::win32
