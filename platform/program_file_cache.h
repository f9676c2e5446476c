#pragma once

#include <map>
#include <string>

#include "platform/process_access.h"

namespace qm {

// The program file of a window's process, read once per process. Each process read is held
// open, so that its id stays its own: a window that gives that id is one of its windows. An
// ended process is let go when the next new process is read.
class ProgramFileCache {
public:
    explicit ProgramFileCache(ProcessAccess& processes) : processes_(processes) {}
    ProgramFileCache(const ProgramFileCache&) = delete;
    ProgramFileCache& operator=(const ProgramFileCache&) = delete;
    ~ProgramFileCache() {
        for (const auto& [id, entry] : entries_) processes_.CloseProcess(entry.process);
    }

    std::string ProgramFileOf(Hwnd window) {
        const ProcessAccess::ProcessId id = processes_.ProcessOfWindow(window);
        if (id == 0) return {};
        if (const auto found = entries_.find(id); found != entries_.end()) {
            return found->second.programFile;
        }
        LetEndedGo();
        const ProcessAccess::ProcessRef process = processes_.OpenProcess(id);
        // Not kept: without the process held, its id could come back as another's.
        if (process == ProcessAccess::kNoProcess) return {};
        try {
            std::string programFile = processes_.ReadProgramFile(process);
            entries_.emplace(id, Entry{process, programFile});
            return programFile;
        } catch (...) {
            processes_.CloseProcess(process);
            throw;
        }
    }

private:
    struct Entry {
        ProcessAccess::ProcessRef process;
        std::string programFile;
    };

    void LetEndedGo() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!processes_.HasEnded(it->second.process)) {
                ++it;
                continue;
            }
            processes_.CloseProcess(it->second.process);
            it = entries_.erase(it);
        }
    }

    ProcessAccess& processes_;
    std::map<ProcessAccess::ProcessId, Entry> entries_;
};

}  // namespace qm
