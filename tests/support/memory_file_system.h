/*
 * Implements the file system interface over a map from path to bytes, which a test can also fill
 * or inspect directly. Create and OpenForReading return streams that refer to the mapped bytes
 * instead of copying them, so each write shows in the map at once and Close has nothing to flush.
 * A stream must therefore be done with before its path is removed or renamed.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "store/errors.h"
#include "store/file_system.h"
#include "tests/support/memory_stream.h"

namespace qm::test {

// Files held in memory by path, so that a test can start the program on a data file of its
// choice without touching the disk.
class MemoryFileSystem final : public FileSystem {
public:
    std::map<std::string, Bytes> files;

    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    void Remove(const std::string& path) override {
        if (files.erase(path) == 0) throw FileError(path);
    }
    void Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        // An existing target is not overwritten: the rename fails, and the error names the source
        // path in both cases.
        if (it == files.end() || files.count(to) != 0) throw FileError(from);
        files[to] = std::move(it->second);
        files.erase(from);
    }
    std::unique_ptr<OutputFile> Create(const std::string& path) override {
        // Indexing makes a missing entry and clear() empties an existing one, so the output always
        // starts from zero bytes.
        files[path].clear();
        return std::make_unique<Output>(files[path]);
    }
    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) throw FileError(path);
        return std::make_unique<Input>(it->second);
    }

private:
    class Output final : public OutputFile {
    public:
        explicit Output(Bytes& bytes) : bytes_(bytes) {}
        void Write(const std::uint8_t* data, std::size_t size) override {
            bytes_.insert(bytes_.end(), data, data + size);
        }
        void Close() override {}

    private:
        Bytes& bytes_;
    };
    class Input final : public InputFile {
    public:
        explicit Input(const Bytes& bytes) : bytes_(bytes) {}
        std::size_t Read(std::uint8_t* data, std::size_t size) override {
            // Reads of 8 from a 10-byte file return 8, then 2, then 0 at the end.
            const std::size_t chunk = std::min(size, bytes_.size() - offset_);
            std::memcpy(data, bytes_.data() + offset_, chunk);
            offset_ += chunk;
            return chunk;
        }
        void Close() override {}

    private:
        const Bytes& bytes_;
        std::size_t offset_ = 0;
    };
};

}  // namespace qm::test
