#pragma once
// The game's key-value store for everything it remembers between runs. It loads
// itself from the persistent data folder at its first use and writes the whole table back only
// at Flush(). Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Utilities {

class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);

    /// Setters replace the value and its kind, or add the key, and mark the table changed.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetLong(std::string_view key, std::int64_t value);

    /// The stored value's text form, whatever its kind; "" when the key is absent.
    static std::string GetString(std::string_view key);
    /// The stored value, or 0 / 0.0 / false when absent (nothing is added). A value of another
    /// kind is a usage error: it is logged and the same fallback is returned.
    static std::int32_t GetInt(std::string_view key);
    static std::int64_t GetLong(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);

    /// Defaulted reads: when the key is absent, store `defaultValue` under it, mark the table
    /// changed and return it. These are the game's record semantics.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    /// Removals do not mark the table changed; they reach the file with the next flush that
    /// follows some other change.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the table to disk if it has ever changed since the load. The new file replaces the
    /// old one only once it is completely on disk; on failure the old files stay as they were,
    /// a warning is logged and the next Flush() tries again.
    static void Flush();

    /// What went wrong with the save this run, for the player's notice.
    enum class SaveProblem {
        None,
        Damaged,     // the save was damaged: its readable records are kept, the file kept aside
        Unreadable,  // a save is there but cannot be read: it is left alone and nothing is saved
        Unwritable,  // the save cannot be written (a full disk, a read-only or foreign folder)
        InUse,       // another copy of the game holds the save: this one saves nothing
    };
    struct SaveStatus {
        SaveProblem problem = SaveProblem::None;
        bool saving = true;  // false when this run writes nothing
        std::string file;    // the file concerned; for Damaged, the name of the kept copy
        int revision = 0;    // grows with every problem reported in this run
    };
    static SaveStatus Status();

    /// When enabled, Flush() writes the secure (enciphered) file instead of the plain one.
    static void EnableEncryption(bool enabled);
    static bool WasReadPlayerPrefsFileEncrypted();

    /// "/PlayerPrefs.txt" and "/AdvancedPlayerPrefs.txt" in the persistent data folder.
    static std::filesystem::path PlainFilePath();
    static std::filesystem::path SecureFilePath();

    /// The fixed four characters that begin the cipher key: the build setting
    /// BUBBLEGROVE_PREFS_KEY_PREFIX, "bgv1" unless configured otherwise.
    static std::string_view DefaultCipherKeyPrefix();
    /// Replaces those four characters; takes effect at the next load. Any other length is
    /// refused with a log line.
    static void SetCipherKeyPrefix(std::string_view prefix);

    /// Drops the in-memory store without writing it, so the next operation loads the files
    /// again as after a restart. For tests; the game itself never unloads the store.
    static void Unload();
};

}  // namespace Utilities
