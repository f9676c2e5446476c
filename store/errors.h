#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>

namespace qm {

// A failed file operation (exists never fails; everything else may).
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file another program holds open for a moment (a virus scanner, the search indexer, a sync
// client): worth trying again shortly.
class FileHeldError : public FileError {
public:
    using FileError::FileError;
};

// A malformed object stream. The cause numbers are the ones the data file has always used.
class ArchiveError : public std::exception {
public:
    // kStringTooLong has the framework's generic cause number: the format has none of its own.
    enum class Cause {
        kStringTooLong = 1,
        kEndOfFile = 3,
        kBadIndex = 5,
        kBadClass = 6,
        kBadSchema = 7,
    };

    ArchiveError(Cause cause, std::size_t offset);

    Cause cause() const { return cause_; }
    // Bytes of the stream read or written when the fault was found.
    std::size_t offset() const { return offset_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    Cause cause_;
    std::size_t offset_;
    std::string message_;
};

const char* CauseName(ArchiveError::Cause cause);

// A change that would make the store too large for the data file to hold, refused before it is
// made. The store is out of room as a list is when an insertion fails, so the handlers that
// report memory errors report this one too.
class StoreFullError : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "the data file cannot hold any more"; }
};

}  // namespace qm
