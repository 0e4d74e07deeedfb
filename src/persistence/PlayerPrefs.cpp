#include "persistence/PlayerPrefs.h"

#include <optional>
#include <system_error>
#include <vector>

#include "persistence/PrefsCipher.h"
#include "persistence/PrefsSerializer.h"
#include "platform/core/Log.h"
#include "platform/resources/BrowserStorage.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

// Set by the build from the cache option of the same name (default "bgv1").
#ifndef BUBBLEGROVE_PREFS_KEY_PREFIX
#error "BUBBLEGROVE_PREFS_KEY_PREFIX must be defined by the build"
#endif

namespace Utilities {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DEFAULT_CIPHER_KEY_PREFIX = BUBBLEGROVE_PREFS_KEY_PREFIX;
static_assert(DEFAULT_CIPHER_KEY_PREFIX.size() == 4,
              "BUBBLEGROVE_PREFS_KEY_PREFIX must have four characters");

constexpr std::string_view PLAIN_FILE = "/PlayerPrefs.txt";
constexpr std::string_view SECURE_FILE = "/AdvancedPlayerPrefs.txt";
constexpr std::string_view LOCK_FILE = "/.lock";
constexpr std::string_view DAMAGED_SUFFIX = ".damaged";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct Store {
    PrefsTable playerPrefsHashtable;
    bool hashTableChanged = false;
    std::string serializedOutput;
    std::string serializedInput;
    fs::path fileName;
    fs::path secureFileName;
    std::optional<PrefsCipher::Key> bytes;  // formed when the cipher is first needed
    bool wasEncrypted = false;
    bool securityModeEnabled = false;
    // Files that did not load cleanly; each is kept aside before a flush replaces or removes it.
    std::vector<fs::path> damagedFiles;
    // Why this run must not write (a save it could not read, another copy of the game, a data
    // folder that is not ours); empty while saving is allowed.
    std::string notSaving;
    bool notSavingLogged = false;
    // The data folder's lock, held while the store lives.
    engine::FileLock lock;
    PlayerPrefs::SaveStatus status;
};

std::optional<Store>& LoadedStore() {
    static std::optional<Store> store;
    return store;
}

std::string& CipherKeyPrefix() {
    static std::string prefix(DEFAULT_CIPHER_KEY_PREFIX);
    return prefix;
}

fs::path InDataFolder(std::string_view name) {
    return fs::path(engine::Device::PersistentDataPath().string() + std::string(name));
}

const PrefsCipher::Key& CipherKey(Store& store) {
    // The device identifier goes into the key only; it is never logged.
    if (!store.bytes)
        store.bytes = PrefsCipher::MakeKey(CipherKeyPrefix(), engine::Device::UniqueIdentifier());
    return *store.bytes;
}

// The load's trimming of a final line end, plus the byte-order mark that readers accept.
void TrimBomAndLineEnd(std::string& text) {
    if (text.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) text.erase(0, BYTE_ORDER_MARK.size());
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
    }
}

void Report(Store& store, PlayerPrefs::SaveProblem problem, std::string file = {}) {
    store.status.problem = problem;
    if (!file.empty()) store.status.file = std::move(file);
    // Counted over the whole run, so a reload (in tests) never repeats a number already shown.
    static int problemsReported = 0;
    store.status.revision = ++problemsReported;
}

void StopSaving(Store& store, std::string why, PlayerPrefs::SaveProblem problem, std::string file = {}) {
    engine::Log::Write("PlayerPrefs: " + why + "; progress is not saved this run");
    store.notSaving = std::move(why);
    store.status.saving = false;
    Report(store, problem, std::move(file));
}

// The first free name to keep a damaged file under, beside it. Dangling links count as taken
// names, so they never stop a flush.
std::optional<fs::path> AsideName(const fs::path& damaged) {
    fs::path aside = damaged;
    aside += DAMAGED_SUFFIX;
    for (int n = 2; engine::SafeFile::Present(aside); ++n) {
        if (n > 1000) return std::nullopt;
        aside = damaged;
        aside += std::string(DAMAGED_SUFFIX) + "." + std::to_string(n);
    }
    return aside;
}

void MarkDamaged(Store& store, const fs::path& file) {
    store.damagedFiles.push_back(file);
    const std::optional<fs::path> aside = AsideName(file);
    Report(store, PlayerPrefs::SaveProblem::Damaged,
           aside ? aside->filename().string() : file.filename().string());
}

// A save that is a link to a save elsewhere stays that link: the store reads and writes the
// file it points to. Only a save is followed: the target must be a file of this user that is
// empty or reads as a save, or a link to anything else (a system file, someone's document)
// would be replaced by the save. Anything else is refused, not read, and nothing is written
// anywhere; false then.
bool ResolvePlainFileLink(Store& store) {
    if (!engine::SafeFile::IsLink(store.fileName)) return true;
    auto refuse = [&store](const std::string& what) {
        StopSaving(store, store.fileName.string() + " is " + what + "; it is not followed",
                   PlayerPrefs::SaveProblem::Unreadable, store.fileName.filename().string());
        return false;
    };
    std::string why;
    const std::optional<fs::path> target = engine::SafeFile::OwnLinkedFile(store.fileName, why);
    if (!target) return refuse(why);
    engine::FileRead read = engine::SafeFile::Read(*target);
    if (read.status != engine::ReadStatus::Ok)
        return refuse("a link to a file that cannot be read (" + read.error + ")");
    TrimBomAndLineEnd(read.contents);
    // Quietly: what a file that is no save holds has no place in the log.
    PrefsTable scratch;
    const engine::Log::Sink previous = engine::Log::SetSink([](std::string_view) {});
    const bool isSave = read.contents.empty() || PrefsSerializer::Parse(read.contents, scratch);
    engine::Log::SetSink(previous);
    if (!isSave) return refuse("a link to " + target->string() + ", which is not a save");
    engine::Log::Write("PlayerPrefs: " + store.fileName.string() + " links to " + target->string() +
                       "; saving there");
    store.fileName = *target;
    return true;
}

// Two copies of the game would each write their whole table over the other's: the first one
// holds a lock on the data folder and a second one only reads. The kernel drops the lock with
// its process, so a killed game never blocks the next start. A lock that cannot be taken (the
// lock file is a folder, a link, not ours) guards nothing: this copy does not save either.
void LockDataFolder(Store& store) {
    const fs::path lockFile = InDataFolder(LOCK_FILE);
    std::string error;
    switch (store.lock.Take(lockFile, error)) {
        case engine::FileLock::Result::Held:
            break;
        case engine::FileLock::Result::Busy:
            StopSaving(store,
                       "another copy of the game is using " + engine::Device::PersistentDataPath().string(),
                       PlayerPrefs::SaveProblem::InUse);
            return;
        case engine::FileLock::Result::Refused:
            StopSaving(store, "cannot take the lock: " + error, PlayerPrefs::SaveProblem::Unwritable,
                       lockFile.filename().string());
            return;
    }
    // What killed runs left half-written: only ours, and only from before this lock was taken.
    for (const fs::path& file : {store.fileName, store.secureFileName, InDataFolder("/.device-id")})
        if (const int removed = engine::SafeFile::RemoveStaleTemporaries(file, store.lock.TakenAt());
            removed > 0)
            engine::Log::Info("PlayerPrefs: removed " + std::to_string(removed) + " temporary file" +
                              (removed == 1 ? "" : "s") + " left by an earlier run beside " + file.string());
    // Tabs of one browser share no file locks: the page holds the browser's lock instead.
    if (engine::BrowserStorage::HeldByAnotherTab())
        StopSaving(store, "another tab of the game holds the save", PlayerPrefs::SaveProblem::InUse);
}

// A file that exists but cannot be read holds records we cannot see: it must never be replaced.
void RefuseUnreadable(Store& store, const fs::path& file, const engine::FileRead& read) {
    StopSaving(store, "cannot read " + file.string() + " (" + read.error + "); it is left as it is",
               PlayerPrefs::SaveProblem::Unreadable, file.filename().string());
}

// Parses one file's text into the table; a file with bad entries is marked damaged.
void ParseInput(Store& store, const fs::path& source, std::string text) {
    TrimBomAndLineEnd(text);
    store.serializedInput = std::move(text);
    if (!PrefsSerializer::Parse(store.serializedInput, store.playerPrefsHashtable)) {
        engine::Log::Write("PlayerPrefs: " + source.string() +
                           " is damaged; its readable entries are loaded and the file is kept aside");
        MarkDamaged(store, source);
    }
}

// The secure file, deciphered; nothing when it is missing or cannot be used. `why` says what
// was wrong with a secure file that is there.
std::optional<std::string> ReadSecureFile(Store& store, engine::FileRead& read, std::string& why) {
    read = engine::SafeFile::Read(store.secureFileName);
    if (read.status == engine::ReadStatus::Missing) return std::nullopt;
    if (read.status != engine::ReadStatus::Ok) {
        why = "cannot be used (" + read.error + ")";
        return std::nullopt;
    }
    std::optional<std::string> text = PrefsCipher::Decrypt(read.contents, CipherKey(store));
    if (!text) why = "does not decipher";
    return text;
}

// Reads the secure file if it is present and usable, else the plain one, and parses it into
// the table. A save that holds records is never left to be overwritten unseen: a damaged one is
// kept aside first, one that cannot be read stops saving for this run.
void ReadInput(Store& store) {
    const bool plainPresent = engine::SafeFile::Present(store.fileName);
    engine::FileRead secureRead;
    std::string why;
    std::optional<std::string> secureText = ReadSecureFile(store, secureRead, why);
    const bool securePresent = secureRead.status != engine::ReadStatus::Missing;
    // An empty secure file is an empty table, unless a plain save says otherwise.
    if (secureText && secureText->empty() && plainPresent) {
        secureText.reset();
        why = "is empty";
    }
    if (secureText) {
        store.wasEncrypted = true;
        ParseInput(store, store.secureFileName, std::move(*secureText));
        return;
    }
    if (securePresent) {
        if (plainPresent) {
            engine::Log::Write("PlayerPrefs: " + store.secureFileName.string() + " " + why + "; loading " +
                               store.fileName.string() + " instead and keeping the secure file aside");
            MarkDamaged(store, store.secureFileName);
        } else if (secureRead.status == engine::ReadStatus::Unreadable ||
                   secureRead.status == engine::ReadStatus::NotAFile) {
            store.wasEncrypted = true;
            RefuseUnreadable(store, store.secureFileName, secureRead);
            return;
        } else {
            store.wasEncrypted = true;
            engine::Log::Write("PlayerPrefs: " + store.secureFileName.string() + " " + why +
                               "; starting empty and keeping the file aside");
            MarkDamaged(store, store.secureFileName);
            return;
        }
    }
    if (!plainPresent) return;
    engine::FileRead read = engine::SafeFile::Read(store.fileName);
    switch (read.status) {
        case engine::ReadStatus::Ok:
            ParseInput(store, store.fileName, std::move(read.contents));
            return;
        case engine::ReadStatus::TooLarge:
            engine::Log::Write("PlayerPrefs: " + read.error +
                               "; it is taken as damaged, starting empty and keeping it aside");
            MarkDamaged(store, store.fileName);
            return;
        case engine::ReadStatus::Missing:
        case engine::ReadStatus::NotAFile:
        case engine::ReadStatus::Unreadable:
            RefuseUnreadable(store, store.fileName, read);
            return;
    }
}

Store Load() {
    Store store;
    store.fileName = InDataFolder(PLAIN_FILE);
    store.secureFileName = InDataFolder(SECURE_FILE);
    if (const std::optional<std::string>& problem = engine::Device::PersistentDataProblem()) {
        StopSaving(store, *problem, PlayerPrefs::SaveProblem::Unwritable);
        return store;
    }
    if (engine::BrowserStorage::Blocked()) {
        StopSaving(store, "the browser keeps no data for this page", PlayerPrefs::SaveProblem::Unwritable);
        return store;
    }
    LockDataFolder(store);
    if (ResolvePlainFileLink(store)) ReadInput(store);
    return store;
}

Store& Current() {
    std::optional<Store>& store = LoadedStore();
    if (!store) store = Load();
    return *store;
}

// Keeps a damaged file under a free name beside it: a hard link where the file system has
// them, else a copy. The original stays in place until the flush replaces or removes it.
bool KeepAside(const fs::path& damaged, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(damaged, ec);
    if (ec || !fs::exists(status)) return true;
    if (!fs::is_regular_file(status)) {
        error = damaged.string() + " is not a file that can be kept aside";
        return false;
    }
    const std::optional<fs::path> aside = AsideName(damaged);
    if (!aside) {
        error = "no free name to keep " + damaged.string() + " aside";
        return false;
    }
    std::string why;
    if (!engine::SafeFile::KeepCopy(damaged, *aside, why)) {
        error = "keeping " + damaged.string() + " aside failed: " + why;
        return false;
    }
    engine::Log::Write("PlayerPrefs: kept the damaged file as " + aside->string());
    return true;
}

// Keeps every damaged file aside. The target must be kept before it is replaced; another file
// that cannot be kept stays where it is instead of being removed.
bool KeepDamagedFilesAside(Store& store, const fs::path& target, std::vector<fs::path>& stayInPlace,
                           std::string& error) {
    std::vector<fs::path> remaining;
    for (const fs::path& damaged : store.damagedFiles) {
        std::string why;
        if (KeepAside(damaged, why)) continue;
        remaining.push_back(damaged);
        if (damaged == target) {
            error = why;
        } else {
            engine::Log::Write("PlayerPrefs::Flush() " + why + "; it stays in place");
            stayInPlace.push_back(damaged);
        }
    }
    store.damagedFiles = std::move(remaining);
    return error.empty();
}

void RemoveOtherFile(const fs::path& other, const std::vector<fs::path>& stayInPlace) {
    for (const fs::path& kept : stayInPlace)
        if (kept == other) return;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(other, ec);
    if (ec || !fs::exists(status)) return;
    if (fs::is_directory(status)) {
        engine::Log::Write("PlayerPrefs::Flush() " + other.string() + " is a folder; it stays in place");
        return;
    }
    std::string error;
    if (!engine::SafeFile::Remove(other, error)) engine::Log::Write("PlayerPrefs::Flush() " + error);
}

template <class T>
T GetTyped(std::string_view key, T fallback) {
    const Store& store = Current();
    const auto found = store.playerPrefsHashtable.find(key);
    if (found == store.playerPrefsHashtable.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    engine::Log::Write("PlayerPrefs: the key " + std::string(key) + " holds " +
                       std::string(PrefsSerializer::TypeTag(found->second)) + ", not " +
                       std::string(PrefsSerializer::TypeTag(PrefsValue(std::in_place_type<T>, fallback))));
    return fallback;
}

template <class T>
T GetOrCreate(std::string_view key, T defaultValue) {
    Store& store = Current();
    if (!store.playerPrefsHashtable.contains(key)) {
        store.playerPrefsHashtable.emplace(std::string(key), PrefsValue(std::in_place_type<T>, defaultValue));
        store.hashTableChanged = true;
        return defaultValue;
    }
    return GetTyped<T>(key, defaultValue);
}

template <class T>
void Set(std::string_view key, T value) {
    Store& store = Current();
    store.playerPrefsHashtable.insert_or_assign(std::string(key),
                                                PrefsValue(std::in_place_type<T>, std::move(value)));
    store.hashTableChanged = true;
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().playerPrefsHashtable.contains(key);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Set<std::int32_t>(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
void PlayerPrefs::SetBool(std::string_view key, bool value) {
    Set<bool>(key, value);
}
void PlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
    Set<std::int64_t>(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key) {
    const Store& store = Current();
    const auto found = store.playerPrefsHashtable.find(key);
    return found == store.playerPrefsHashtable.end() ? std::string()
                                                     : PrefsSerializer::TextForm(found->second);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key) {
    return GetTyped<std::int32_t>(key, 0);
}
std::int64_t PlayerPrefs::GetLong(std::string_view key) {
    return GetTyped<std::int64_t>(key, 0);
}
float PlayerPrefs::GetFloat(std::string_view key) {
    return GetTyped<float>(key, 0.0f);
}
bool PlayerPrefs::GetBool(std::string_view key) {
    return GetTyped<bool>(key, false);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!HasKey(key)) return GetOrCreate<std::string>(key, std::string(defaultValue));
    return GetString(key);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return GetOrCreate<std::int32_t>(key, defaultValue);
}
std::int64_t PlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return GetOrCreate<std::int64_t>(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetOrCreate<float>(key, defaultValue);
}
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    return GetOrCreate<bool>(key, defaultValue);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Current();
    if (const auto found = store.playerPrefsHashtable.find(key); found != store.playerPrefsHashtable.end())
        store.playerPrefsHashtable.erase(found);
}

void PlayerPrefs::DeleteAll() {
    Current().playerPrefsHashtable.clear();
}

void PlayerPrefs::Flush() {
    Store& store = Current();
    if (!store.hashTableChanged) return;
    if (!store.notSaving.empty()) {
        if (!store.notSavingLogged)
            engine::Log::Write("PlayerPrefs::Flush() not saving this run: " + store.notSaving);
        store.notSavingLogged = true;
        return;
    }
    // The lock file removed or replaced while the game runs: a copy started since holds a lock of
    // its own and saves, so this one stops.
    if (!store.lock.StillHeld()) {
        StopSaving(store, "the lock file " + InDataFolder(LOCK_FILE).string() + " was removed or replaced",
                   SaveProblem::Unwritable, std::string(LOCK_FILE.substr(1)));
        return;
    }

    store.serializedOutput = PrefsSerializer::Serialize(store.playerPrefsHashtable);
    const bool secure = store.securityModeEnabled;
    const fs::path& target = secure ? store.secureFileName : store.fileName;
    const fs::path& other = secure ? store.fileName : store.secureFileName;
    const std::string contents =
        secure ? PrefsCipher::Encrypt(store.serializedOutput, CipherKey(store)) : store.serializedOutput;

    std::string error;
    std::vector<fs::path> stayInPlace;
    if (!KeepDamagedFilesAside(store, target, stayInPlace, error) ||
        !engine::SafeFile::Replace(target, contents, error)) {
        engine::Log::Write("PlayerPrefs::Flush() opening file for writing failed: " + target.string());
        engine::Log::Write("PlayerPrefs::Flush() " + error);
        if (store.status.problem != SaveProblem::Unwritable) Report(store, SaveProblem::Unwritable);
        return;
    }
    RemoveOtherFile(other, stayInPlace);
    store.serializedOutput.clear();
    engine::BrowserStorage::Persist();
}

PlayerPrefs::SaveStatus PlayerPrefs::Status() {
    return Current().status;
}

void PlayerPrefs::EnableEncryption(bool enabled) {
    Current().securityModeEnabled = enabled;
}

bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
    return Current().wasEncrypted;
}

std::filesystem::path PlayerPrefs::PlainFilePath() {
    return Current().fileName;
}

std::filesystem::path PlayerPrefs::SecureFilePath() {
    return Current().secureFileName;
}

std::string_view PlayerPrefs::DefaultCipherKeyPrefix() {
    return DEFAULT_CIPHER_KEY_PREFIX;
}

void PlayerPrefs::SetCipherKeyPrefix(std::string_view prefix) {
    if (prefix.size() != 4) {
        engine::Log::Write(
            "PlayerPrefs: the cipher key prefix must have four characters; the setting is unchanged");
        return;
    }
    CipherKeyPrefix() = std::string(prefix);
}

void PlayerPrefs::Unload() {
    std::optional<Store>& store = LoadedStore();
    store.reset();
}

}  // namespace Utilities
