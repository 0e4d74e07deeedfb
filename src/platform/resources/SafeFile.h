#pragma once
// Reading and writing the player's files so that nothing on disk can hang the game, make it
// write through a link, or pass a failed write off as a good one.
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
    NotAFile,    // a folder, FIFO, device or socket: refused without opening it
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

    /// Reads a regular file whole (through a link, if it is one). Never blocks on a FIFO, never
    /// takes a read error for the end of the file.
    static FileRead Read(const std::filesystem::path& path, std::uintmax_t maxBytes = MAX_SAVE_SIZE);

    /// Writes `contents` to a new temporary file of a unique name in the target's folder
    /// (created exclusively, never through a link), flushes it to disk, renames it over `target`
    /// and flushes the folder. A link at `target` is replaced, not written through. On failure
    /// `target` is as it was, the temporary file is gone, `error` says which step failed and
    /// the result is false.
    static bool Replace(const std::filesystem::path& target, std::string_view contents, std::string& error);

    /// Writes an output file named on the command line (which may be a device such as a pipe),
    /// checking every write and the close.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string& error);

    /// Whether anything is under the name, without following a link.
    static bool Present(const std::filesystem::path& path);

    /// Faults that tests inject where the real ones cannot be made (a root run ignores
    /// permissions; a read error needs a failing disk).
    struct Faults {
        int openError = 0;                          // errno for every open of a file to read
        std::optional<std::uintmax_t> readErrorAt;  // EIO once this many bytes were read
        int writeError = 0;                         // errno for every write (ENOSPC: a full disk)
        std::filesystem::path only;                 // when set, reads of other files are spared
    };
    static void InjectFaults(const Faults& faults);
    static void ClearFaults();
};

}  // namespace engine
