/*
 * Keeps made levels as files under the data folder and passes them in and out through export/ and
 * import/. A caller's name must pass ValidName before it becomes part of a path, and OwnFolder
 * checks the folder anew on each call, so no state is held between calls. Read joins the
 * size-limited file read with MadeLevel::Parse. An import is Read, then FreeName, then Save, so
 * what lands in levels/ is text written afresh by Format, not the bytes that came in.
 */
#include "level/MadeLevelStore.h"

#include <algorithm>
#include <system_error>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/resources/BrowserStorage.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view EXTENSION = ".level";
constexpr std::size_t MAX_NAME = 40;
// More files than any player keeps: a folder flooded with files is not read to its end.
constexpr std::size_t MAX_LISTED = 1000;

// A folder of ours under the data folder: made when missing; a link or a file in its place is refused.
std::optional<fs::path> OwnFolder(std::string_view name, std::string& error) {
    if (const std::optional<std::string>& problem = engine::Device::PersistentDataProblem()) {
        error = *problem;
        return std::nullopt;
    }
    const fs::path folder = engine::Device::PersistentDataPath() / name;
    ::mkdir(folder.c_str(), 0700);
    // The result of mkdir is not looked at, since it also fails when the folder is already there.
    // This check decides instead; lstat does not follow links, so even a link to a real folder is
    // refused.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder.string() + " is not a folder";
        return std::nullopt;
    }
    return folder;
}

// For callers with no error to hand back: the reason goes to the log and the path comes back
// empty. Save, Export and ImportGiven call OwnFolder themselves, so that the reason reaches their
// caller.
fs::path FolderOr(std::string_view name) {
    std::string error;
    if (std::optional<fs::path> f = OwnFolder(name, error)) return *f;
    engine::Log::Write("Made levels: " + error);
    return {};
}

std::string Describe(const engine::FileRead& read) {
    switch (read.status) {
        case engine::ReadStatus::Missing:
            return "the file is missing";
        case engine::ReadStatus::NotAFile:
            return "it is not a regular file";
        case engine::ReadStatus::TooLarge:
            return "the file is too large for a level";
        case engine::ReadStatus::Unreadable:
            return "the file cannot be read";
        case engine::ReadStatus::Ok:
            break;
    }
    return "";
}

bool RegularNotLink(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

fs::path MadeLevelStore::Folder() {
    return FolderOr("levels");
}

fs::path MadeLevelStore::ExportFolder() {
    return FolderOr("export");
}

fs::path MadeLevelStore::ImportFolder() {
    return FolderOr("import");
}

// The allowed set has no dot and no slash, so a name can neither lead out of its folder nor carry
// an extension of its own. Letters are ASCII only.
bool MadeLevelStore::ValidName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME || name.front() == ' ' || name.back() == ' ') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
               c == '-' || c == '_';
    });
}

std::vector<std::string> MadeLevelStore::List() {
    std::vector<std::string> names;
    const fs::path folder = Folder();
    if (folder.empty()) return names;
    std::error_code ec;
    // A failing step sets ec instead of throwing; the loop then ends and the names found so far
    // are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && names.size() < MAX_LISTED;
         it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != EXTENSION) continue;
        const std::string name = path.stem().string();
        // The stem of "a.b.level" is "a.b", which ValidName refuses for its dot, so a listed name
        // is one that Load accepts.
        if (ValidName(name) && RegularNotLink(path)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

MadeLevelStore::Loaded MadeLevelStore::Read(const fs::path& path) {
    Loaded loaded;
    const engine::FileRead read = engine::SafeFile::Read(path, MadeLevel::MAX_FILE_BYTES);
    if (read.status != engine::ReadStatus::Ok) {
        loaded.error = Describe(read);
        engine::Log::Write("Level file " + path.string() + ": " +
                           (read.error.empty() ? loaded.error : read.error));
        return loaded;
    }
    MadeLevelParse parsed = MadeLevel::Parse(read.contents);
    if (!parsed.level) {
        loaded.error = parsed.error;
        engine::Log::Write("Level file " + path.string() + ": " + parsed.error);
        return loaded;
    }
    loaded.level = std::move(parsed.level);
    return loaded;
}

MadeLevelStore::Loaded MadeLevelStore::Load(const std::string& name) {
    if (!ValidName(name)) return {.level = std::nullopt, .error = "not a level name"};
    return Read(Folder() / (name + std::string(EXTENSION)));
}

// A level already kept under this name is replaced without a question; Import avoids that by
// asking FreeName first.
bool MadeLevelStore::Save(const std::string& name, const MadeLevel& level, std::string& error) {
    if (!ValidName(name)) {
        error = "not a level name";
        return false;
    }
    std::optional<fs::path> folder = OwnFolder("levels", error);
    if (!folder) return false;
    if (!engine::SafeFile::Replace(*folder / (name + std::string(EXTENSION)), level.Format(), error)) {
        engine::Log::Write("Made levels: " + error);
        return false;
    }
    engine::BrowserStorage::Persist();  // in the browser the level is kept only once copied there
    return true;
}

bool MadeLevelStore::Delete(const std::string& name, std::string& error) {
    if (!ValidName(name)) {
        error = "not a level name";
        return false;
    }
    const fs::path path = Folder() / (name + std::string(EXTENSION));
    if (!engine::SafeFile::Present(path)) {
        error = "there is no level " + name;
        return false;
    }
    // The name itself goes: a link is removed, never what it points at.
    if (!engine::SafeFile::Remove(path, error)) {
        engine::Log::Write("Made levels: " + error);
        return false;
    }
    engine::BrowserStorage::Persist();
    return true;
}

std::string MadeLevelStore::FreeName(const std::string& stem) {
    const std::vector<std::string> names = List();
    for (int n = 1;; ++n) {
        std::string name = stem + " " + std::to_string(n);
        // List leaves out links, folders and whatever lies past MAX_LISTED, so a name it lacks may
        // still be taken. Present looks at the path itself before the name is given out.
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            !engine::SafeFile::Present(Folder() / (name + std::string(EXTENSION))))
            return name;
    }
}

bool MadeLevelStore::Export(const std::string& name, const MadeLevel& level, std::string& where,
                            std::string& error) {
    std::optional<fs::path> folder = OwnFolder("export", error);
    if (!folder || !ValidName(name)) {
        if (error.empty()) error = "not a level name";
        return false;
    }
    const fs::path path = *folder / (name + std::string(EXTENSION));
    if (!engine::SafeFile::Replace(path, level.Format(), error)) return false;
    where = path.string();
    return true;
}

std::optional<std::string> MadeLevelStore::Import(const fs::path& path, std::string& error) {
    Loaded loaded = Read(path);
    if (!loaded.level) {
        error = loaded.error;
        return std::nullopt;
    }
    std::string stem = path.stem().string();
    // Tried with a space and two digits, so a stem of up to 37 characters passes and its numbered
    // name stays within 40. "cave.level" becomes "cave 1", or "cave 2" when that is taken;
    // "a.b.level" becomes "Imported 1".
    if (!ValidName(stem + " 99")) stem = "Imported";
    const std::string name = FreeName(stem);
    if (!Save(name, *loaded.level, error)) return std::nullopt;
    return name;
}

MadeLevelStore::Imported MadeLevelStore::ImportAll() {
    Imported result;
    const fs::path folder = ImportFolder();
    if (folder.empty()) return result;
    // Paths are gathered and sorted before the first import, because a directory is listed in no
    // set order and the numbers in the new names depend on it. Names and file kinds are not
    // checked here; what Import cannot take is listed in refused. The files stay in the folder, so
    // a second call adds them again under further numbers.
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && files.size() < MAX_LISTED;
         it.increment(ec))
        if (it->path().extension() == EXTENSION) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string error;
        if (std::optional<std::string> name = Import(file, error))
            result.added.push_back(*name);
        else
            result.refused.push_back(file.filename().string() + ": " + error);
    }
    return result;
}

// "C:\dl\My  cave!.level" loses its folders, its extension, the '!' and the second space, and
// comes back as "My cave.level". The extension is matched with its case: "Cave.LEVEL" loses only
// the dot and becomes "CaveLEVEL.level".
std::string MadeLevelStore::GivenFileName(const std::string& fileName) {
    std::string stem = fileName.substr(
        fileName.find_last_of("/\\") == std::string::npos ? 0 : fileName.find_last_of("/\\") + 1);
    if (stem.size() >= EXTENSION.size() &&
        stem.compare(stem.size() - EXTENSION.size(), EXTENSION.size(), EXTENSION) == 0)
        stem.resize(stem.size() - EXTENSION.size());
    std::string plain;
    for (const char c : stem) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == ' ' || c == '-' || c == '_';
        // The limit is 32 characters, which leaves room for the number that FreeName adds. A space
        // is kept only after a character other than a space, so the name neither starts with one
        // nor holds two in a row.
        if (keep && plain.size() < MAX_NAME - 8 && !(c == ' ' && (plain.empty() || plain.back() == ' ')))
            plain += c;
    }
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    if (plain.empty()) plain = "Imported";
    return plain + std::string(EXTENSION);
}

MadeLevelStore::Imported MadeLevelStore::ImportGiven(const std::string& fileName, std::string_view contents) {
    Imported result;
    const std::string name = GivenFileName(fileName);
    std::string error;
    const std::optional<fs::path> folder = OwnFolder("import", error);
    if (!folder) {
        result.refused.push_back(name + ": " + error);
        return result;
    }
    // Tested before the write, so that contents Read would refuse for their size are not put into
    // import/ first.
    if (contents.size() > MadeLevel::MAX_FILE_BYTES) {
        result.refused.push_back(name + ": the file is too large for a level");
        return result;
    }
    // A file of the same plain name in import/ is replaced. The copy stays there even when Import
    // refuses it, and a later ImportAll reads it again.
    const fs::path path = *folder / name;
    if (!engine::SafeFile::Replace(path, contents, error)) {
        result.refused.push_back(name + ": " + error);
        return result;
    }
    if (std::optional<std::string> added = Import(path, error))
        result.added.push_back(*added);
    else
        result.refused.push_back(name + ": " + error);
    return result;
}
