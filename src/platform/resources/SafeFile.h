#pragma once
// The one way the game reads and writes files, its own packaged ones included: nothing on disk
// can hang the game, make it write through a link, or pass a failed write off as a good one.
//
//   SafeFile::Read(path, limit)        a regular file, whole and bounded (never a FIFO or device)
//   SafeFile::Replace(path, text, e)   atomic replace of a file in the data folder
//   SafeFile::Write(path, text, e)     an output named on the command line
//   SafeFile::OpenForReading(path, e)  a bounded regular file kept open, for streaming
//   FileLock                           the data folder's single-copy lock
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What reading a file found.
enum class ReadStatus {
    Ok,
    Missing,     // nothing under the name (a dangling link counts as missing)
    NotAFile,    // a folder, FIFO, device, socket or looping link: refused without opening it
    TooLarge,    // larger than the limit: refused without reading it
    Unreadable,  // no permission, or a read error part-way
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string contents;
    std::string error;  // why the read failed, for the log
};

class SafeFile {
public:
    /// The largest save file that is read at all.
    static constexpr std::uintmax_t MAX_SAVE_SIZE = 64u * 1024u * 1024u;
    /// The largest packaged file (art, sound, font, level or table) that is read.
    static constexpr std::uintmax_t MAX_ASSET_SIZE = 64u * 1024u * 1024u;
    /// The largest small record (the window's place, the renderer probe's answer, the device
    /// identifier) that is read.
    static constexpr std::uintmax_t MAX_RECORD_SIZE = 4096;

    /// Reads a regular file whole (through a link, if it is one). Never blocks on a FIFO, never
    /// takes a read error for the end of the file, never reads more than `maxBytes`.
    static FileRead Read(const std::filesystem::path& path, std::uintmax_t maxBytes = MAX_SAVE_SIZE);

    /// Opens a regular file of at most `maxBytes` for reading bit by bit (music streamed from
    /// disk): the same refusals as Read(). The caller closes the descriptor; -1 on failure.
    static int OpenForReading(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& error);

    /// Writes `contents` to a new temporary file of a unique name in the target's folder
    /// (created exclusively, never through a link), flushes it to disk, renames it over `target`
    /// and flushes the folder. A link at `target` is replaced, not written through. On failure
    /// `target` is as it was, the temporary file is gone, `error` says which step failed and
    /// the result is false. The new file has the mode `mode`.
    static bool Replace(const std::filesystem::path& target, std::string_view contents, std::string& error,
                        mode_t mode = 0600);

    /// Writes an output file named on the command line. A regular file (or a new name) is
    /// replaced as by Replace(); a pipe or terminal (`/dev/stdout`, `>(...)`) is written to
    /// without waiting for a reader that is not there, as is /dev/stdout whatever it stands
    /// for; a folder, a link to a file, a block device or a socket is refused. Every write and
    /// the close are checked.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string& error);

    /// Keeps `file` also under the new name `copy` (a hard link, else a copy), made exclusively:
    /// a name that is taken, a link included, is never written. `file` must be a regular file
    /// and not a link.
    static bool KeepCopy(const std::filesystem::path& file, const std::filesystem::path& copy,
                         std::string& error);

    /// Removes a file or a link (never a folder, never what a link points to). Nothing there is
    /// no failure.
    static bool Remove(const std::filesystem::path& path, std::string& error);

    /// Removes the temporary files that a Replace() of `target` left when its run was killed:
    /// only names of the exact form `<target>.XXXXXX`, regular files (not links) of this user,
    /// last changed before `before`. Gives how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& target,
                                      std::filesystem::file_time_type before);

    /// Whether anything is under the name, without following a link.
    static bool Present(const std::filesystem::path& path);
    /// Whether the name is a link (of any kind, dangling included).
    static bool IsLink(const std::filesystem::path& path);
    /// What a link at `path` finally names, when that is a regular file of this user; else
    /// nothing, and `why` says what it is instead.
    static std::optional<std::filesystem::path> OwnLinkedFile(const std::filesystem::path& path,
                                                              std::string& why);

    /// Faults that tests inject where the real ones cannot be made (a root run ignores
    /// permissions; a read error needs a failing disk).
    struct Faults {
        int openError = 0;                          // errno for every open of a file to read
        std::optional<std::uintmax_t> readErrorAt;  // EIO once this many bytes were read
        int writeError = 0;                         // errno for every write (ENOSPC: a full disk)
        std::filesystem::path only;                 // when set, reads of other files are spared
        int lockError = 0;                          // errno for opening a lock file
    };
    static void InjectFaults(const Faults& faults);
    static void ClearFaults();
};

/// An exclusive lock on a file, held while the object lives (and dropped by the kernel when the
/// process dies). The lock file must be a regular file of this user, never a link.
class FileLock {
public:
    enum class Result {
        Held,     // this process holds the lock
        Busy,     // another process holds it
        Refused,  // the lock file cannot be used (a folder, a link, a FIFO, no permission...)
    };
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Creates the file if needed and takes the lock without waiting. `error` says why not.
    Result Take(const std::filesystem::path& file, std::string& error);
    /// Whether the lock is held and the name still stands for the locked file: a lock file
    /// removed or replaced behind our back guards nothing any more.
    bool StillHeld() const;
    bool Held() const { return fd_ >= 0; }
    /// When the lock was taken.
    std::filesystem::file_time_type TakenAt() const { return takenAt_; }
    void Release();

private:
    int fd_ = -1;
    std::filesystem::path file_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::filesystem::file_time_type takenAt_{};
};

}  // namespace engine
