#include "platform/resources/Resources.h"

#include <cstdlib>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/resources/SafeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#ifndef BUBBLEGROVE_INSTALL_DATADIR
#define BUBBLEGROVE_INSTALL_DATADIR "/usr/local/share/bubblegrove"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {

struct Paths {
    fs::path executable;
    std::optional<fs::path> assetRoot;
    std::optional<fs::path> dataPath;
    std::optional<std::string> deviceId;
    std::optional<std::string> dataProblem;
};

Paths& State() {
    static Paths paths;
    return paths;
}

fs::path FindAssetRoot() {
    if (const char* env = std::getenv("BUBBLEGROVE_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (!State().executable.empty()) {
        fs::path beside = State().executable.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside;
        fs::path share = State().executable.parent_path().parent_path() / "share" / "bubblegrove";
        if (fs::is_directory(share, ec)) return share;
    }
    if (fs::is_directory(BUBBLEGROVE_INSTALL_DATADIR, ec)) return BUBBLEGROVE_INSTALL_DATADIR;
    return fs::path("assets");
}

// A folder that only this user can reach: a real folder (not a link), owned by us, that
// nobody else may write into.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Without a home folder the save goes to a folder of this user's own: the runtime folder, or
// one in the temporary folder created private. A shared temporary folder can hold a folder or a
// link that someone else made first, so anything that is not ours is refused.
fs::path PrivateFallbackFolder(std::optional<std::string>& problem) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && *runtime && IsPrivateFolder(runtime)) {
        fs::path folder = fs::path(runtime) / "bubblegrove";
        ::mkdir(folder.c_str(), 0700);
        if (IsPrivateFolder(folder)) return folder;
    }
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    fs::path folder = temp / ("bubblegrove-" + std::to_string(::getuid()));
    ::mkdir(folder.c_str(), 0700);
    if (!IsPrivateFolder(folder))
        problem = "the data folder " + folder.string() + " is not a private folder of this user";
    return folder;
}

fs::path FindDataPath(std::optional<std::string>& problem) {
    if (const char* env = std::getenv("BUBBLEGROVE_DATA"); env && *env) return env;
    // A relative XDG_DATA_HOME is not one: the XDG rules say to ignore it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        if (fs::path(xdg).is_absolute()) return fs::path(xdg) / "bubblegrove";
        Log::Write("Ignoring the relative XDG_DATA_HOME " + Log::Printable(xdg));
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "bubblegrove";
    return PrivateFallbackFolder(problem);
}

std::string NewDeviceId() {
    std::random_device device;
    std::ostringstream out;
    const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) out << hex[device() % 16];
    return out.str();
}

}  // namespace

const fs::path& Resources::AssetRoot() {
    auto& state = State();
    if (!state.assetRoot) state.assetRoot = FindAssetRoot();
    return *state.assetRoot;
}

void Resources::SetAssetRoot(fs::path root) {
    State().assetRoot = std::move(root);
}

void Resources::SetExecutablePath(fs::path exe) {
    std::error_code ec;
    // Started through PATH (a desktop menu's Exec=bubblegrove), argv[0] is a bare name that says
    // nothing of the folder: the kernel's link to the running program does.
    if (exe.parent_path().empty()) {
        fs::path running = fs::read_symlink("/proc/self/exe", ec);
        if (!ec && !running.empty()) exe = running;
    }
    fs::path resolved = fs::weakly_canonical(exe, ec);
    State().executable = ec ? exe : resolved;
}

const fs::path& Resources::ExecutablePath() {
    return State().executable;
}

fs::path Resources::AssetPath(std::string_view relative) {
    return AssetRoot() / fs::path(relative);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const fs::path path = AssetRoot() / fs::path(std::string(name) + ".txt");
    FileRead read = SafeFile::Read(path, SafeFile::MAX_ASSET_SIZE);
    if (read.status == ReadStatus::Ok) return std::move(read.contents);
    if (read.status == ReadStatus::Missing)
        Log::Write("Resource not found: " + std::string(name));
    else
        Log::Write("Resource not found: " + std::string(name) + " (" + read.error + ")");
    return std::nullopt;
}

namespace {
void UseDataPath(fs::path path, std::optional<std::string> problem) {
    if (problem) {
        Log::Write("Not saving: " + *problem);
    } else {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) Log::Write("Cannot create the data folder " + path.string() + ": " + ec.message());
    }
    State().dataPath = std::move(path);
    State().dataProblem = std::move(problem);
    State().deviceId.reset();
}
}  // namespace

const fs::path& Device::PersistentDataPath() {
    if (!State().dataPath) {
        std::optional<std::string> problem;
        fs::path path = FindDataPath(problem);
        UseDataPath(std::move(path), std::move(problem));
    }
    return *State().dataPath;
}

const std::optional<std::string>& Device::PersistentDataProblem() {
    PersistentDataPath();
    return State().dataProblem;
}

void Device::SetPersistentDataPath(fs::path path) {
    UseDataPath(std::move(path), std::nullopt);
}

void Device::ForgetPersistentDataPath() {
    State().dataPath.reset();
    State().dataProblem.reset();
    State().deviceId.reset();
}

const std::string& Device::UniqueIdentifier() {
    auto& state = State();
    if (state.deviceId) return *state.deviceId;
    const fs::path file = PersistentDataPath() / ".device-id";
    std::string id;
    if (FileRead read = SafeFile::Read(file, SafeFile::MAX_RECORD_SIZE); read.status == ReadStatus::Ok)
        id = read.contents.substr(0, read.contents.find('\n'));
    if (id.size() < 8) {
        id = NewDeviceId();
        // Written like the save: a link under the name is replaced, never written through.
        std::string error;
        if (PersistentDataProblem() || !SafeFile::Replace(file, id + "\n", error))
            Log::Write("Cannot store the device identifier in the data folder");
    }
    state.deviceId = id;
    return *state.deviceId;
}

}  // namespace engine
