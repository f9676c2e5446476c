/*
 * Composes an archive error's text once, at construction, so what() only hands out a pointer:
 * kEndOfFile at offset 12 gives "end of file at byte 12".
 */
#include "store/errors.h"

namespace qm {

ArchiveError::ArchiveError(Cause cause, std::size_t offset)
    : cause_(cause),
      offset_(offset),
      message_(std::string(CauseName(cause)) + " at byte " + std::to_string(offset)) {}

const char* CauseName(ArchiveError::Cause cause) {
    switch (cause) {
        case ArchiveError::Cause::kStringTooLong: return "string too long";
        case ArchiveError::Cause::kEndOfFile: return "end of file";
        case ArchiveError::Cause::kBadIndex: return "bad index";
        case ArchiveError::Cause::kBadClass: return "bad class";
        case ArchiveError::Cause::kBadSchema: return "bad schema";
    }
    // Reached only by a value that matches no enumerator.
    return "archive error";
}

}  // namespace qm
