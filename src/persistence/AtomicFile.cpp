/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. Replace
 * runs the steps in a fixed order: write, flush, close, rename, then flush the folder. A failure
 * up to the rename goes through abandon, which fills in the error and removes the temporary file.
 */
#include "persistence/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace Utilities {

namespace {

std::string Failure(std::string_view step, const std::filesystem::path& path, int code) {
    return std::string(step) + " " + path.string() + ": " + std::generic_category().message(code);
}

// write may take only part of the data, so the loop drops what was written and goes on with the
// rest; a call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    // Appended to the whole name, so "a.txt" becomes "a.txt.tmp".
    temporary += ".tmp";
    return temporary;
}

bool AtomicFile::Replace(const std::filesystem::path& target, std::string_view contents, std::string& error) {
    const std::filesystem::path temporary = TemporaryPath(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("creating", temporary, errno);
        return false;
    }
    auto abandon = [&](std::string_view step, int code) {
        error = Failure(step, temporary, code);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd, contents)) {
        // Saved first because close may change errno.
        const int code = errno;
        ::close(fd);
        return abandon("writing", code);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return abandon("flushing", code);
    }
    if (::close(fd) != 0) return abandon("closing", errno);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return abandon("renaming", errno);
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace Utilities
