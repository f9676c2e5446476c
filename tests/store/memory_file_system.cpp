#include "tests/store/memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "store/errors.h"

namespace qm::test {

class MemoryOutputFile final : public OutputFile {
public:
    MemoryOutputFile(MemoryFileSystem& files, std::string path)
        : files_(files), path_(std::move(path)) {}
    void Write(const std::uint8_t* data, std::size_t size) override {
        files_.Step("write " + path_);
        // Looked up anew on each write, so writing after the path was removed throws FileError
        // instead of using a dead entry.
        MemoryFileSystem::Entry& entry = files_.FileAt(path_);
        entry.seen.insert(entry.seen.end(), data, data + size);
        entry.written = files_.Tick();
    }
    void FlushToDisk() override {
        files_.Step("flush " + path_);
        MemoryFileSystem::Entry& entry = files_.FileAt(path_);
        entry.durable = entry.seen;
    }
    void Close() override { files_.Step("close " + path_); }

private:
    MemoryFileSystem& files_;
    std::string path_;
};

class MemoryInputFile final : public InputFile {
public:
    MemoryInputFile(MemoryFileSystem& files, std::string path, Bytes bytes)
        : files_(files), path_(std::move(path)), bytes_(std::move(bytes)) {}
    std::size_t Read(std::uint8_t* data, std::size_t size) override {
        files_.Step("read " + path_);
        // offset_ never passes the end, so the subtraction cannot wrap. With 10 bytes and reads of
        // 8, the results are 8, 2, then 0.
        const std::size_t chunk = std::min(size, bytes_.size() - offset_);
        std::memcpy(data, bytes_.data() + offset_, chunk);
        offset_ += chunk;
        return chunk;
    }
    void Close() override { files_.Step("close " + path_); }

private:
    MemoryFileSystem& files_;
    std::string path_;
    Bytes bytes_;
    std::size_t offset_ = 0;
};

void MemoryFileSystem::Put(const std::string& path, const Bytes& bytes) {
    // Takes no step, so setup neither shifts the step numbers nor trips a fault.
    entries_[path] = Entry{bytes, bytes, false, false, Tick()};
}

void MemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    FileAt(path).readOnly = readOnly;
}

void MemoryFileSystem::MakeDirectory(const std::string& path) {
    entries_[path] = Entry{{}, {}, true};
}

std::optional<Bytes> MemoryFileSystem::Get(const std::string& path) const {
    auto entry = entries_.find(path);
    if (entry == entries_.end() || entry->second.directory) return std::nullopt;
    return entry->second.seen;
}

std::vector<std::string> MemoryFileSystem::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : entries_) paths.push_back(path);
    return paths;
}

void MemoryFileSystem::Arm(Fault fault, int step) {
    fault_ = fault;
    faultStep_ = step;
    // crashed_ stays as it is: arming a new fault does not end a crash.
    steps_ = 0;
    log_.clear();
}

void MemoryFileSystem::Restart() {
    // A file created but never flushed comes back empty, not missing.
    for (auto& [path, entry] : entries_) entry.seen = entry.durable;
    crashed_ = false;
    Arm(Fault::kNone, 0);
}

void MemoryFileSystem::Step(const std::string& what) {
    if (crashed_) throw Crash();
    const int step = steps_++;
    log_.push_back(what);
    // With faultStep_ 2, kFailFromStep fails steps 2, 3 and on; kFailStep fails only 2, so a retry
    // as step 3 passes.
    const bool hit = (fault_ == Fault::kFailFromStep && step >= faultStep_) ||
                     (fault_ != Fault::kNone && step == faultStep_);
    if (!hit) return;
    if (fault_ == Fault::kCrashBeforeStep) {
        crashed_ = true;
        throw Crash();
    }
    throw FileError("injected failure: " + what);
}

MemoryFileSystem::Entry& MemoryFileSystem::FileAt(const std::string& path) {
    auto entry = entries_.find(path);
    if (entry == entries_.end() || entry->second.directory) throw FileError("no file " + path);
    return entry->second;
}

bool MemoryFileSystem::Exists(const std::string& path) { return entries_.count(path) != 0; }

bool MemoryFileSystem::IsReadOnly(const std::string& path) {
    auto entry = entries_.find(path);
    return entry != entries_.end() && entry->second.readOnly;
}

std::optional<FileStamp> MemoryFileSystem::Stamp(const std::string& path) {
    auto entry = entries_.find(path);
    if (entry == entries_.end()) return std::nullopt;
    return FileStamp{entry->second.seen.size(), entry->second.written};
}

void MemoryFileSystem::Remove(const std::string& path) {
    Step("delete " + path);
    FileAt(path);
    entries_.erase(path);
}

void MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    if (heldRenames_ > 0) {
        --heldRenames_;
        throw FileHeldError("held: " + to);
    }
    Step("rename " + from + " to " + to);
    Entry moved = FileAt(from);
    if (auto target = entries_.find(to); target != entries_.end() && target->second.directory) {
        throw FileError("a directory is in the way: " + to);
    }
    if (IsReadOnly(to)) throw FileError("read-only: " + to);
    entries_.erase(from);
    entries_[to] = std::move(moved);
}

std::unique_ptr<OutputFile> MemoryFileSystem::Create(const std::string& path) {
    Step("create " + path);
    if (auto entry = entries_.find(path); entry != entries_.end() && entry->second.directory) {
        throw FileError("a directory is in the way: " + path);
    }
    if (IsReadOnly(path)) throw FileError("read-only: " + path);
    // Empties both copies at once: a crash after this cannot bring back the old content.
    entries_[path] = Entry{};
    entries_[path].written = Tick();
    return std::make_unique<MemoryOutputFile>(*this, path);
}

std::unique_ptr<InputFile> MemoryFileSystem::OpenForReading(const std::string& path) {
    Step("open " + path);
    return std::make_unique<MemoryInputFile>(*this, path, FileAt(path).seen);
}

}  // namespace qm::test
