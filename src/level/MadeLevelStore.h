#pragma once
// The player's made levels in the data folder: levels/<name>.level, each written through the safe
// file layer (a fresh file renamed over the old, never through a link), listed, copied, deleted;
// export/ and import/ beside it hold the files the player shares.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/MadeLevel.h"

class MadeLevelStore {
public:
    /// Where the levels live (the data folder's levels/, created private when missing).
    static std::filesystem::path Folder();
    /// Files to share are written here, and files to add are read from here.
    static std::filesystem::path ExportFolder();
    static std::filesystem::path ImportFolder();

    /// The names of the kept levels, sorted (files that are links or not regular are left out).
    static std::vector<std::string> List();

    struct Loaded {
        std::optional<MadeLevel> level;
        std::string error;  ///< what went wrong, for the player and the log
    };
    /// Reads a level file anywhere (a kept one, an import): never blocks on a FIFO, refuses
    /// devices, folders and files over MadeLevel::MAX_FILE_BYTES, and says what is wrong.
    static Loaded Read(const std::filesystem::path& path);
    static Loaded Load(const std::string& name);

    /// Writes the level under `name`; false with `error` set when it could not be written.
    static bool Save(const std::string& name, const MadeLevel& level, std::string& error);
    /// Removes the kept level (a link is removed, never what it points at).
    static bool Delete(const std::string& name, std::string& error);
    /// The first free name "<stem> N".
    static std::string FreeName(const std::string& stem = "My level");
    /// Whether a name is one the store takes: letters, digits, spaces, '-' and '_', 1 to 40.
    static bool ValidName(const std::string& name);

    /// Writes the level to ExportFolder()/<name>.level; the path written to comes back in `where`.
    static bool Export(const std::string& name, const MadeLevel& level, std::string& where,
                       std::string& error);
    /// Adds every .level file of ImportFolder() that reads as a level under a free name; the
    /// names added and one line for each file refused come back.
    struct Imported {
        std::vector<std::string> added;
        std::vector<std::string> refused;
    };
    static Imported ImportAll();
    /// Adds one file as a new level; its new name, or none with `error` set.
    static std::optional<std::string> Import(const std::filesystem::path& path, std::string& error);
    /// A file handed over from outside (the browser's file chooser): kept in ImportFolder() under
    /// a plain name made from `fileName`, then added as Import() adds it. `fileName` is refused in
    /// the result's line the way ImportAll() refuses a file.
    static Imported ImportGiven(const std::string& fileName, std::string_view contents);
    /// The plain file name ("<letters, digits, spaces, - and _>.level") a given file is kept under.
    static std::string GivenFileName(const std::string& fileName);
};
