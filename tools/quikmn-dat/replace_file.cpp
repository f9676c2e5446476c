/*
 * Replaces a file by renaming a finished temporary file over it, so whoever opens the name gets
 * the old bytes or the new ones, not a mixture. On failure the temporary file is unlinked before
 * the error goes on to the caller.
 */
#include "tools/quikmn-dat/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace qm::tool {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

mode_t ModeFor(const std::string& out) {
    struct stat existing {};
    if (::stat(out.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // umask can be read only by setting it, so the old mask is put back at once. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteAll(int fd, const Bytes& bytes, const std::string& path) {
    std::size_t done = 0;
    // write may take less than it is given: if 4 of 10 bytes went out, the next call starts at
    // byte 4 with 6 left.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail("cannot write " + path);
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

void ReplaceFileWith(const std::string& out, const Bytes& bytes) {
    const fs::path target(out);
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    // In the same directory the rename stays within one file system. mkstemp replaces the X
    // characters in this string, which then holds the real name.
    std::string temporary = (target.parent_path() / name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail("cannot create a temporary file beside " + out);
    try {
        WriteAll(fd, bytes, temporary);
        // mkstemp gives access to the owner alone, hence the explicit mode.
        if (::fchmod(fd, ModeFor(out)) != 0) Fail("cannot set the permissions of " + temporary);
        if (::fsync(fd) != 0) Fail("cannot flush " + temporary);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0 || std::rename(temporary.c_str(), out.c_str()) != 0) {
        // unlink may change errno, so the cause of the failed close or rename is kept for the
        // message.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail("cannot replace " + out);
    }
}

}  // namespace qm::tool
