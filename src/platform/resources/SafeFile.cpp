/*
 * Reads files within a size limit, replaces them in one step and holds lock files, describing
 * failures as text for the caller. Reads pass through OpenChecked, which judges the path before
 * and after opening it. Replace writes a temporary file beside the target, flushes it and renames
 * it over the name; RemoveStaleTemporaries clears what an interrupted run left behind. One shared
 * set of injected faults can make opening, reading, writing or locking fail on purpose. FileLock
 * remembers which inode it locked, so its holder can tell when the name has come to mean another
 * file.
 */
#include "platform/resources/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

SafeFile::Faults& InjectedFaults() {
    static SafeFile::Faults faults;
    return faults;
}

// Takes the error code as a number because closing a descriptor or building a string in between
// may change errno.
std::string Failure(std::string_view step, const std::filesystem::path& path, int code) {
    return std::string(step) + " " + path.string() + ": " + std::generic_category().message(code);
}

FileRead Refused(ReadStatus status, std::string error) {
    FileRead read;
    read.status = status;
    read.error = std::move(error);
    return read;
}

// An empty `only` matches every path. Otherwise the paths are compared as written, without
// resolving links or dots. This narrows the open and read faults; the write and lock faults ignore
// it.
bool FaultsApplyTo(const std::filesystem::path& path) {
    return InjectedFaults().only.empty() || InjectedFaults().only == path;
}

// Reads up to `maxBytes` + 1 bytes, so that a file that grew past the limit is noticed.
bool ReadAll(int fd, std::uintmax_t maxBytes, std::string& contents, int& code, bool faulty) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const std::optional<std::uintmax_t> faultAt = faulty ? InjectedFaults().readErrorAt : std::nullopt;
        if (faultAt && contents.size() >= *faultAt) {
            code = EIO;
            return false;
        }
        std::size_t want = buffer.size();
        // With a fault at 10 the first read asks for at most 11 bytes; once 10 or more have
        // arrived, the next round fails with EIO. A file of 9 bytes ends before that and reads
        // normally.
        if (faultAt) want = std::min<std::size_t>(want, *faultAt - contents.size() + 1);
        const ssize_t got = ::read(fd, buffer.data(), want);
        if (got < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        if (got == 0) return true;
        contents.append(buffer.data(), static_cast<std::size_t>(got));
        // Too much data is not an error here: `contents` may pass the limit by up to one buffer,
        // and Read turns that into TooLarge.
        if (contents.size() > maxBytes) return true;
    }
}

bool WriteAll(int fd, std::string_view contents, int& code) {
    // The injected error strikes before the first byte, even when `contents` is empty.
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
        // write() may take only part of the data: if 4 of 10 bytes went out, the next round offers
        // the other 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace {

// Opens a regular file of at most `maxBytes` for reading, or says why not. A FIFO would block
// the game and a device could hand out endless bytes: they are never opened.
int OpenChecked(const std::filesystem::path& path, std::uintmax_t maxBytes, FileRead& refusal) {
    struct stat info {};
    // stat() follows links, so a link to a regular file can be read. ENOTDIR counts as missing
    // too: a part of the path that should be a folder is something else.
    if (::stat(path.c_str(), &info) != 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            refusal = Refused(ReadStatus::Missing, Failure("looking at", path, code));
        else if (code == ELOOP)
            refusal = Refused(ReadStatus::NotAFile, path.string() + " is a link that loops");
        else
            refusal = Refused(ReadStatus::Unreadable, Failure("looking at", path, code));
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        refusal = Refused(ReadStatus::NotAFile, path.string() + " is not a regular file");
        return -1;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        refusal = Refused(ReadStatus::TooLarge,
                          path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        return -1;
    }
    const int injected = FaultsApplyTo(path) ? InjectedFaults().openError : 0;
    // Non-blocking, so that a FIFO swapped in since the look above cannot hold the open.
    const int fd = injected != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        refusal = Refused(ReadStatus::Unreadable, Failure("opening", path, injected != 0 ? injected : errno));
        return -1;
    }
    // The name may have come to mean another file since stat(); the descriptor cannot, so the type
    // is checked once more on it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refusal = Refused(ReadStatus::NotAFile, path.string() + " is not a regular file");
        return -1;
    }
    return fd;
}

}  // namespace

FileRead SafeFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileRead refusal;
    const int fd = OpenChecked(path, maxBytes, refusal);
    if (fd < 0) return refusal;
    FileRead read;
    int code = 0;
    const bool whole = ReadAll(fd, maxBytes, read.contents, code, FaultsApplyTo(path));
    ::close(fd);
    // Refused builds a fresh result, so a failed read hands out none of the bytes that did arrive.
    if (!whole) return Refused(ReadStatus::Unreadable, Failure("reading", path, code));
    if (read.contents.size() > maxBytes)
        return Refused(ReadStatus::TooLarge,
                       path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    read.status = ReadStatus::Ok;
    return read;
}

// The caller owns the returned descriptor and must close it. `maxBytes` is checked only at
// opening, so a file that grows later can yield more; `error` is set only when -1 is returned.
int SafeFile::OpenForReading(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& error) {
    FileRead refusal;
    const int fd = OpenChecked(path, maxBytes, refusal);
    if (fd < 0) {
        error = refusal.error;
        return -1;
    }
    // A regular file never blocks; the descriptor goes to readers that expect blocking reads.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool SafeFile::Replace(const std::filesystem::path& target, std::string_view contents, std::string& error,
                       mode_t mode) {
    // The temporary file shares the target's folder because rename() cannot move a file to another
    // file system. mkostemp writes the chosen name into `pattern` itself.
    std::string pattern = target.string() + ".XXXXXX";
    // mkostemp creates the file with O_CREAT | O_EXCL: a name that is taken, link or not, is
    // never opened. O_NOFOLLOW says the same once more.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
    const std::filesystem::path temporary = pattern;
    if (fd < 0) {
        error = Failure("creating a temporary file for", target, errno);
        return false;
    }
    // Callers close the descriptor first. `code` is a copy, so unlink() cannot disturb the
    // reported error.
    auto abandon = [&](std::string_view step, int code) {
        error = Failure(step, temporary, code);
        ::unlink(temporary.c_str());
        return false;
    };
    int code = 0;
    // mkostemp creates the file as 0600. fchmod ignores the umask, so the 0644 that Write passes
    // is set exactly.
    if (mode != 0600 && ::fchmod(fd, mode) != 0) {
        code = errno;
        ::close(fd);
        return abandon("setting the mode of", code);
    }
    if (!WriteAll(fd, contents, code)) {
        ::close(fd);
        return abandon("writing", code);
    }
    // The data must reach the disk before the rename does, or a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        code = errno;
        ::close(fd);
        return abandon("flushing", code);
    }
    // Some file systems report a failed write only at close(). The descriptor is not closed again
    // after that.
    if (::close(fd) != 0) return abandon("closing", errno);
    // rename() swaps the name in one step, and a link at the target is itself replaced rather than
    // followed.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return abandon("renaming", errno);
    SyncFolder(target.parent_path());
    return true;
}

// Chooses by what the name is now: a missing or regular file goes through Replace, while a pipe, a
// character device or one of the process's own descriptors is written directly.
bool SafeFile::Write(const std::filesystem::path& path, std::string_view contents, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return Replace(path, contents, error, 0644);
    // A name given on the command line may stand for a pipe or a terminal, often through a link
    // (/dev/stdout); anything else that is not a file of its own is refused.
    if (::stat(path.c_str(), &info) != 0) {
        error = Failure("looking at", path, errno);
        return false;
    }
    // The names of this process's own descriptors (a shell's `> state.json` behind /dev/stdout)
    // stand for what the caller already opened: written as they are.
    const std::string name = path.string();
    const bool ownDescriptor = name.rfind("/dev/std", 0) == 0 || name.rfind("/dev/fd/", 0) == 0 ||
                               name.rfind("/proc/self/fd/", 0) == 0;
    // A regular file can get here only through a link, since lstat() sent plain ones to Replace;
    // it is accepted only behind a descriptor name.
    if (!ownDescriptor && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
        error = path.string() + (S_ISDIR(info.st_mode)   ? " is a folder"
                                 : S_ISREG(info.st_mode) ? " is a link to a file; it is not written through"
                                                         : " is not a file, a pipe or a terminal");
        return false;
    }
    // Without a reader a FIFO fails here (ENXIO) instead of holding the game.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (S_ISREG(info.st_mode) ? O_TRUNC : 0));
    if (fd < 0) {
        error = Failure("opening", path, errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int code = 0;
    // These bytes go straight to their destination, so a failure may leave part of them written,
    // unlike in Replace.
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

// A hard link gives the same inode a second name without copying bytes. A later Replace puts a new
// inode under `file`, so the copy keeps the old contents; writing into `file` in place would
// change both. A name already taken by `copy` is left alone.
bool SafeFile::KeepCopy(const std::filesystem::path& file, const std::filesystem::path& copy,
                        std::string& error) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = file.string() + " is not a file that can be kept";
        return false;
    }
    // link() never follows a link at the new name, and fails on any name that is taken.
    if (::link(file.c_str(), copy.c_str()) == 0) {
        SyncFolder(copy.parent_path());
        return true;
    }
    if (errno == EEXIST) {
        error = Failure("keeping a copy as", copy, EEXIST);
        return false;
    }
    // No hard links here (some removable media): a copy made exclusively.
    const FileRead read = Read(file);
    if (read.status != ReadStatus::Ok) {
        error = read.error;
        return false;
    }
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Failure("creating", copy, errno);
        return false;
    }
    int code = 0;
    // The comma expression stores errno and still yields false. After a failed write fsync() is
    // skipped, so `code` keeps the first error.
    const bool written = WriteAll(fd, read.contents, code) && (::fsync(fd) == 0 || ((code = errno), false));
    if (::close(fd) != 0 && written) code = errno;
    // O_EXCL made this file here, so removing the incomplete copy cannot delete an earlier one.
    if (!written || code != 0) {
        ::unlink(copy.c_str());
        error = Failure("writing", copy, code);
        return false;
    }
    SyncFolder(copy.parent_path());
    return true;
}

bool SafeFile::Remove(const std::filesystem::path& path, std::string& error) {
    // A file that is already gone counts as removed. unlink() takes away a link itself, not what
    // it points to.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = Failure("removing", path, errno);
    return false;
}

// Returns how many files were removed, 0 if the folder cannot be opened. `before` spares recent
// files, which a Replace still under way may be using.
int SafeFile::RemoveStaleTemporaries(const std::filesystem::path& target,
                                     std::filesystem::file_time_type before) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string prefix = target.filename().string() + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // mkostemp's six characters, letters and digits only: never `.damaged` or the like.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool ours = true;
        for (const char c : name.substr(prefix.size()))
            ours = ours && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        struct stat info {};
        const std::filesystem::path file = folder / std::string(name);
        if (!ours || ::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        std::error_code ec;
        // On an error last_write_time returns the earliest time, which would pass as old; testing
        // `ec` as well keeps such a file.
        if (std::filesystem::last_write_time(file, ec) >= before || ec) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

// lstat() looks at the name itself, so a link that points to nothing is present.
bool SafeFile::Present(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool SafeFile::IsLink(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::optional<std::filesystem::path> SafeFile::OwnLinkedFile(const std::filesystem::path& path,
                                                             std::string& why) {
    std::error_code ec;
    // canonical() follows the whole chain of links, so the checks below judge the final file and
    // the caller gets its real path.
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    struct stat info {};
    if (ec || ::lstat(target.c_str(), &info) != 0) {
        why = "a link to nothing";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "a link to " + target.string() + ", which is not a file";
        return std::nullopt;
    }
    if (info.st_uid != ::geteuid()) {
        why = "a link to " + target.string() + ", which belongs to someone else";
        return std::nullopt;
    }
    return target;
}

void SafeFile::InjectFaults(const Faults& faults) {
    InjectedFaults() = faults;
}

void SafeFile::ClearFaults() {
    InjectedFaults() = {};
}

FileLock::~FileLock() {
    Release();
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      file_(std::move(other.file_)),
      device_(other.device_),
      inode_(other.inode_),
      takenAt_(other.takenAt_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // Without this test, moving a lock onto itself would release it.
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
        device_ = other.device_;
        inode_ = other.inode_;
        takenAt_ = other.takenAt_;
    }
    return *this;
}

FileLock::Result FileLock::Take(const std::filesystem::path& file, std::string& error) {
    // A lock already held is given up first, so after a failed Take none is held. Taking the same
    // file again needs this: flock() treats a second open of it as a rival, even within one
    // process.
    Release();
    const int injected = InjectedFaults().lockError;
    // Never through a link (dangling, looping or not), never blocking on a FIFO.
    const int fd =
        injected != 0
            ? -1
            : ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        const int code = injected != 0 ? injected : errno;
        error = code == ELOOP ? file.string() + " is a link" : Failure("opening", file, code);
        return Result::Refused;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        error = file.string() + " is not a lock file of this user";
        return Result::Refused;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        error = Failure("locking", file, code);
        // Busy means that another open descriptor holds the lock; other failures are Refused.
        return code == EWOULDBLOCK ? Result::Busy : Result::Refused;
    }
    // The members are set only once the lock is granted, so a non-negative `fd_` means a lock was
    // taken and not yet released.
    fd_ = fd;
    file_ = file;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    takenAt_ = std::filesystem::file_time_type::clock::now();
    return Result::Held;
}

bool FileLock::StillHeld() const {
    if (fd_ < 0) return false;
    struct stat info {};
    // The lock belongs to the inode, not the name: if the file was deleted or replaced, another
    // process could lock the new one. The open descriptor keeps the old inode number from being
    // reused, so a match means the same file.
    return ::lstat(file_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

void FileLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    // Closing the descriptor drops the lock, while the file stays on disk. Resetting to -1 makes a
    // second Release harmless.
    fd_ = -1;
}

}  // namespace engine
