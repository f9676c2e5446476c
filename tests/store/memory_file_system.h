#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/memory_stream.h"

namespace qm::test {

// The program stops here: nothing after it runs, and only what had reached the disk is left.
struct Crash {};

// Files in memory, with one of the steps of a load or save failing or the program crashing
// just before it. Every operation but Exists is a step. Written bytes reach the disk when the
// file is flushed to it; creating, renaming and deleting reach it at once.
class MemoryFileSystem final : public FileSystem {
public:
    enum class Fault { kNone, kFailStep, kFailFromStep, kCrashBeforeStep };

    // Puts a file on the disk, as another program would.
    void Put(const std::string& path, const Bytes& bytes);
    void SetReadOnly(const std::string& path, bool readOnly);
    void MakeDirectory(const std::string& path);
    // What a reader would see now; nullopt when there is no such file.
    std::optional<Bytes> Get(const std::string& path) const;
    std::vector<std::string> Paths() const;

    // Counts steps from 0 again; `step` is the first (or only) step the fault applies to.
    void Arm(Fault fault, int step);
    int Steps() const { return steps_; }
    const std::vector<std::string>& Log() const { return log_; }
    // The program starts again after a crash: only what reached the disk is left.
    void Restart();
    // The next `attempts` renames find a file held by another program.
    void HoldRenames(int attempts) { heldRenames_ = attempts; }
    std::chrono::milliseconds Paused() const { return paused_; }

    bool Exists(const std::string& path) override;
    bool IsReadOnly(const std::string& path) override;
    std::optional<FileStamp> Stamp(const std::string& path) override;
    void Remove(const std::string& path) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Pause(std::chrono::milliseconds time) override { paused_ += time; }
    std::unique_ptr<OutputFile> Create(const std::string& path) override;
    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override;

private:
    int heldRenames_ = 0;
    std::chrono::milliseconds paused_{0};
    friend class MemoryOutputFile;
    friend class MemoryInputFile;

    struct Entry {
        Bytes seen;     // what the program reads
        Bytes durable;  // what a crash leaves
        bool directory = false;
        bool readOnly = false;
        std::uint64_t written = 0;  // when it was last written, on a clock of writes
    };

    // Throws FileError or Crash when the fault applies to this step.
    void Step(const std::string& what);
    Entry& FileAt(const std::string& path);
    // A write time later than any before.
    std::uint64_t Tick() { return ++clock_; }

    std::map<std::string, Entry> entries_;
    Fault fault_ = Fault::kNone;
    int faultStep_ = 0;
    int steps_ = 0;
    bool crashed_ = false;
    std::uint64_t clock_ = 0;
    std::vector<std::string> log_;
};

}  // namespace qm::test
