#include "persistence/PlayerPrefs.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "persistence/AtomicFile.h"
#include "persistence/PrefsCipher.h"
#include "persistence/PrefsSerializer.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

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
    // A file that did not load cleanly; a copy is kept aside before a flush replaces it.
    std::optional<fs::path> damagedFile;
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

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return contents.str();
}

// The load's trimming of a final line end, plus the byte-order mark that readers accept.
std::string WithoutBomAndLineEnd(std::string text) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.erase(0, BYTE_ORDER_MARK.size());
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
    }
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Reads the secure file if present, else the plain one, and parses it into the table. A file
// that does not decipher, or holds bad entries, is marked damaged.
void ReadInput(Store& store) {
    const bool secure = Exists(store.secureFileName);
    if (!secure && !Exists(store.fileName)) return;
    const fs::path& source = secure ? store.secureFileName : store.fileName;
    store.wasEncrypted = secure;
    std::optional<std::string> contents = ReadWholeFile(source);
    if (!contents) {
        engine::Log::Write("PlayerPrefs: cannot read " + source.string() + "; starting empty");
        return;
    }
    if (secure) {
        contents = PrefsCipher::Decrypt(*contents, CipherKey(store));
        if (!contents) {
            engine::Log::Write("PlayerPrefs: " + source.string() +
                               " does not decipher; starting empty and keeping the file aside");
            store.damagedFile = source;
            return;
        }
    }
    store.serializedInput = WithoutBomAndLineEnd(std::move(*contents));
    if (!PrefsSerializer::Parse(store.serializedInput, store.playerPrefsHashtable)) {
        engine::Log::Write("PlayerPrefs: " + source.string() +
                           " is damaged; its readable entries are loaded and the file is kept aside");
        store.damagedFile = source;
    }
}

Store Load() {
    Store store;
    store.fileName = InDataFolder(PLAIN_FILE);
    store.secureFileName = InDataFolder(SECURE_FILE);
    ReadInput(store);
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
    if (!Exists(damaged)) return true;
    fs::path aside = damaged;
    aside += DAMAGED_SUFFIX;
    for (int n = 2; Exists(aside); ++n) {
        if (n > 1000) {
            error = "no free name to keep " + damaged.string() + " aside";
            return false;
        }
        aside = damaged;
        aside += std::string(DAMAGED_SUFFIX) + "." + std::to_string(n);
    }
    std::error_code ec;
    fs::create_hard_link(damaged, aside, ec);
    if (ec) fs::copy_file(damaged, aside, ec);
    if (ec) {
        error = "keeping " + damaged.string() + " aside failed: " + ec.message();
        return false;
    }
    engine::Log::Write("PlayerPrefs: kept the damaged file as " + aside.string());
    return true;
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

    store.serializedOutput = PrefsSerializer::Serialize(store.playerPrefsHashtable);
    const bool secure = store.securityModeEnabled;
    const fs::path& target = secure ? store.secureFileName : store.fileName;
    const fs::path& other = secure ? store.fileName : store.secureFileName;
    const std::string contents =
        secure ? PrefsCipher::Encrypt(store.serializedOutput, CipherKey(store)) : store.serializedOutput;

    std::string error;
    if (store.damagedFile && KeepAside(*store.damagedFile, error)) store.damagedFile.reset();
    if (store.damagedFile || !AtomicFile::Replace(target, contents, error)) {
        engine::Log::Write("PlayerPrefs::Flush() opening file for writing failed: " + target.string());
        engine::Log::Write("PlayerPrefs::Flush() " + error);
        return;
    }

    std::error_code ec;
    fs::remove(other, ec);
    if (ec)
        engine::Log::Write("PlayerPrefs::Flush() removing " + other.string() + " failed: " + ec.message());
    store.serializedOutput.clear();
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
    LoadedStore().reset();
}

}  // namespace Utilities
