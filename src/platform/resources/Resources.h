#pragma once
// Packaged resources found by name, and the folders the game reads and writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    /// The asset folder: BUBBLEGROVE_ASSETS, else `assets` beside the executable, else the
    /// install prefix's share folder, else ./assets. Tests point it at their fixtures.
    static const std::filesystem::path& AssetRoot();
    static void SetAssetRoot(std::filesystem::path root);

    /// Text resource by name: "MapData/x" reads AssetRoot()/MapData/x.txt. A missing resource
    /// logs "Resource not found: <name>" and gives nothing.
    static std::optional<std::string> LoadText(std::string_view name);

    /// Full path of an asset file such as "art/bubble_1.svg" (not checked for existence).
    static std::filesystem::path AssetPath(std::string_view relative);

    /// Remembers the executable's path so the asset folder beside it can be found. A bare name
    /// (the program was found through PATH) stands for the running program's own file.
    static void SetExecutablePath(std::filesystem::path exe);
    /// The remembered executable (empty when none was given).
    static const std::filesystem::path& ExecutablePath();
};

class Device {
public:
    /// The persistent data folder (created on first use): BUBBLEGROVE_DATA, else
    /// $XDG_DATA_HOME/bubblegrove (an absolute one), else ~/.local/share/bubblegrove, else (no home folder) a
    /// private folder of this user: $XDG_RUNTIME_DIR/bubblegrove or <temp>/bubblegrove-<uid>.
    static const std::filesystem::path& PersistentDataPath();
    /// Why nothing may be saved in that folder (a fallback folder that is not ours), if so.
    static const std::optional<std::string>& PersistentDataProblem();
    /// Uses another data folder (created when missing) and forgets the remembered identifier.
    static void SetPersistentDataPath(std::filesystem::path path);
    /// Forgets the folder, so the next use looks at the environment again. For tests.
    static void ForgetPersistentDataPath();

    /// A stable identifier of this installation, kept in the data folder. Never log it.
    static const std::string& UniqueIdentifier();
};

}  // namespace engine
