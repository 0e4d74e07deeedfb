#pragma once
// Replacing a file so that a crash or a full disk never leaves it half written.
#include <filesystem>
#include <string>
#include <string_view>

namespace Utilities {

class AtomicFile {
public:
    /// Writes `contents` to `target`.tmp in the same folder, flushes it to disk, renames it over
    /// `target` and flushes the folder. On failure `target` is as it was, the temporary file is
    /// gone (unless its path was something other than a file), `error` says which step failed,
    /// and the result is false.
    static bool Replace(const std::filesystem::path& target, std::string_view contents, std::string& error);

    /// The temporary file that Replace writes before the rename.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);
};

}  // namespace Utilities
