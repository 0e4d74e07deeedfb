/*
 * Reads and writes files through raw descriptors and turns each failing step into a text with the
 * step, the path and the system's message. Read checks the name before opening it and the
 * descriptor after, then hands over to ReadAll. Replace and Write share WriteAll but differ in
 * risk: Replace fills a temporary file and renames it last, while Write truncates the named file
 * straight away. The injected faults are one process-wide set that both loops consult.
 */
#include "platform/resources/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Every call returns the same object, so a fault stays in force until InjectFaults or ClearFaults
// overwrites it.
SafeFile::Faults& InjectedFaults() {
    static SafeFile::Faults faults;
    return faults;
}

std::string Failure(std::string_view step, const std::filesystem::path& path, int code) {
    return std::string(step) + " " + path.string() + ": " + std::generic_category().message(code);
}

FileRead Refused(ReadStatus status, std::string error) {
    FileRead read;
    read.status = status;
    read.error = std::move(error);
    return read;
}

// An empty `only` matches every path. The comparison is of the paths as written, so "a/../b" does
// not match "b".
bool FaultsApplyTo(const std::filesystem::path& path) {
    return InjectedFaults().only.empty() || InjectedFaults().only == path;
}

// Reads up to `maxBytes` + 1 bytes, so that a file that grew past the limit is noticed.
bool ReadAll(int fd, std::uintmax_t maxBytes, std::string& contents, int& code, bool faulty) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // A fault at 10 lets at least 10 bytes through before EIO. A file of 4 bytes reaches its
        // end first and reads normally.
        const std::optional<std::uintmax_t> faultAt = faulty ? InjectedFaults().readErrorAt : std::nullopt;
        if (faultAt && contents.size() >= *faultAt) {
            code = EIO;
            return false;
        }
        std::size_t want = buffer.size();
        // The check above keeps the size below the fault point, so the subtraction cannot wrap and
        // the request is at least 2 bytes. A request of 0 would look like the end of the file.
        if (faultAt) want = std::min<std::size_t>(want, *faultAt - contents.size() + 1);
        const ssize_t got = ::read(fd, buffer.data(), want);
        if (got < 0) {
            // A signal arrived before any data was read; nothing is lost by asking again.
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        if (got == 0) return true;
        contents.append(buffer.data(), static_cast<std::size_t>(got));
        // This returns true with too many bytes, by up to one buffer; Read compares the size again
        // and reports TooLarge.
        if (contents.size() > maxBytes) return true;
    }
}

// The write fault applies to every path, since `only` spares reads alone.
bool WriteAll(int fd, std::string_view contents, int& code) {
    if (InjectedFaults().writeError != 0) {
        code = InjectedFaults().writeError;
        return false;
    }
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        // One write may take only part: if 60 of 100 bytes went out, the view now holds the last
        // 40.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileRead SafeFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a part of the path is not a folder, so nothing can exist under the
        // name.
        if (errno == ENOENT || errno == ENOTDIR)
            return Refused(ReadStatus::Missing, Failure("looking at", path, errno));
        return Refused(ReadStatus::Unreadable, Failure("looking at", path, errno));
    }
    // A FIFO would block the game and a device could hand out endless bytes: never open them.
    if (!S_ISREG(info.st_mode))
        return Refused(ReadStatus::NotAFile, path.string() + " is not a regular file");
    // A file of exactly `maxBytes` is accepted. This size is only a first look; the file may still
    // grow before it is read.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Refused(ReadStatus::TooLarge,
                       path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");

    const bool faulty = FaultsApplyTo(path);
    // The fault comes after the checks above, so a missing file is still reported as Missing.
    const int injected = faulty ? InjectedFaults().openError : 0;
    // O_NONBLOCK keeps open from waiting for a writer if a FIFO has taken the name. An injected
    // error skips open, so errno would not hold it.
    const int fd = injected != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Refused(ReadStatus::Unreadable, Failure("opening", path, injected != 0 ? injected : errno));
    // The name may have been swapped for something else since the look above.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(ReadStatus::NotAFile, path.string() + " is not a regular file");
    }
    FileRead read;
    int code = 0;
    const bool whole = ReadAll(fd, maxBytes, read.contents, code, faulty);
    ::close(fd);
    // Refused builds a new result, so the bytes read before the error are dropped.
    if (!whole) return Refused(ReadStatus::Unreadable, Failure("reading", path, code));
    if (read.contents.size() > maxBytes)
        return Refused(ReadStatus::TooLarge,
                       path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    read.status = ReadStatus::Ok;
    return read;
}

bool SafeFile::Replace(const std::filesystem::path& target, std::string_view contents, std::string& error) {
    // The temporary file sits beside the target because rename cannot cross file systems. mkostemp
    // overwrites the six X characters in place, so the real name can be copied only after the
    // call.
    std::string pattern = target.string() + ".XXXXXX";
    // mkostemp creates the file with O_CREAT | O_EXCL: a name that is taken, link or not, is
    // never opened. O_NOFOLLOW says the same once more.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
    const std::filesystem::path temporary = pattern;
    if (fd < 0) {
        error = Failure("creating a temporary file for", target, errno);
        return false;
    }
    // Takes the error code by value, so unlink cannot change what is reported. It leaves the
    // descriptor to the caller.
    auto abandon = [&](std::string_view step, int code) {
        error = Failure(step, temporary, code);
        ::unlink(temporary.c_str());
        return false;
    };
    int code = 0;
    if (!WriteAll(fd, contents, code)) {
        ::close(fd);
        return abandon("writing", code);
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        code = errno;
        ::close(fd);
        return abandon("flushing", code);
    }
    // Close can still report a failed write, and here the target is untouched.
    if (::close(fd) != 0) return abandon("closing", errno);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return abandon("renaming", errno);
    SyncFolder(target.parent_path());
    return true;
}

bool SafeFile::Write(const std::filesystem::path& path, std::string_view contents, std::string& error) {
    // The old contents are gone from here on, so a later failure leaves a partial file. The mode
    // counts only for a newly created file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("creating", path, errno);
        return false;
    }
    int code = 0;
    if (!WriteAll(fd, contents, code)) {
        ::close(fd);
        error = Failure("writing", path, code);
        return false;
    }
    if (::close(fd) != 0) {
        error = Failure("closing", path, errno);
        return false;
    }
    return true;
}

// A dangling link is present here, though Read calls it Missing. Any lstat failure, such as a
// folder without search permission, gives false.
bool SafeFile::Present(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Replaces the whole set; faults from an earlier call are not merged in.
void SafeFile::InjectFaults(const Faults& faults) {
    InjectedFaults() = faults;
}

void SafeFile::ClearFaults() {
    InjectedFaults() = {};
}

}  // namespace engine
