#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/byte_stream.h"

namespace qm {

class OutputFile : public ByteSink {
public:
    // Returns once everything written so far is on the disk itself, not in a cache.
    virtual void FlushToDisk() = 0;
    virtual void Close() = 0;
};

class InputFile : public ByteSource {
public:
    virtual void Close() = 0;
};

// What tells one version of a file from another: its size and when it was last written.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;  // in the platform's own units
    bool operator==(const FileStamp&) const = default;
};

// The file operations of loading and saving. Everything but Exists, IsReadOnly and Stamp
// throws FileError.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Files of any attribute and directories count; an entry that cannot be found is absent.
    virtual bool Exists(const std::string& path) = 0;
    // A file that is there and marked read-only; false for one that cannot be found.
    virtual bool IsReadOnly(const std::string& path) = 0;
    // nullopt for a file that cannot be found.
    virtual std::optional<FileStamp> Stamp(const std::string& path) = 0;
    virtual void Remove(const std::string& path) = 0;
    // Replaces an existing `to`, in one step where the platform can; FileHeldError while another
    // program holds either file.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Between two attempts at an operation that found a file held.
    virtual void Pause(std::chrono::milliseconds time) = 0;
    // Created anew and empty, open for writing only.
    virtual std::unique_ptr<OutputFile> Create(const std::string& path) = 0;
    virtual std::unique_ptr<InputFile> OpenForReading(const std::string& path) = 0;
};

}  // namespace qm
