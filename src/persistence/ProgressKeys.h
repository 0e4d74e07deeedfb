#pragma once
// The progress records that the game keeps in the preferences store: every key and
// its default, in one place, so no caller spells a key by hand.
#include <cstdint>
#include <string>
#include <string_view>

class ProgressKeys {
public:
    static constexpr int FIRST_LEVEL = 1;
    static constexpr int LAST_LEVEL = 120;

    /// "LevelUnlocked-" + n, a boolean: level n can be played (level 1 always can).
    static std::string LevelUnlockedKey(int n);
    /// "LevelStar-" + n, an int32: the best star count of level n, 0 to 3.
    static std::string LevelStarKey(int n);
    /// "LevelHighScore-" + n, an int32: the best score of level n.
    static std::string LevelHighScoreKey(int n);
    /// An int32: the best endless-mode score.
    static constexpr std::string_view ENDLESS_HIGH_SCORE = "EndlessHighScore";
    /// A boolean: the sound switch, true for sound on.
    static constexpr std::string_view AUDIO_ENABLE = "AudioEnable";
    /// An int32: the level whose button was pressed last on the level map.
    static constexpr std::string_view LAST_VISITED_LEVEL = "LastVisitedLevel";
    /// "TipSeen-" + tip, a boolean: the card that introduces a special bubble was shown.
    static std::string TipSeenKey(std::string_view tip);
    /// Booleans under the sound switch: the music and the effects on their own.
    static constexpr std::string_view MUSIC_ENABLE = "MusicEnable";
    static constexpr std::string_view EFFECTS_ENABLE = "EffectsEnable";
    /// Floats, 0 to 1: the music and the effects volumes.
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
    static constexpr std::string_view EFFECTS_VOLUME = "EffectsVolume";
    /// The settings' Language choice: a shipped language's code, or empty to follow the system.
    static constexpr std::string_view LANGUAGE = "Language";

    /// Defaults that a first (defaulted) read creates.
    static constexpr bool LEVEL_UNLOCKED_DEFAULT = false;
    static constexpr std::int32_t LEVEL_STAR_DEFAULT = 0;
    static constexpr std::int32_t LEVEL_HIGH_SCORE_DEFAULT = 0;
    static constexpr std::int32_t ENDLESS_HIGH_SCORE_DEFAULT = 0;
    static constexpr bool AUDIO_ENABLE_DEFAULT = true;
    static constexpr bool MUSIC_ENABLE_DEFAULT = true;
    static constexpr bool EFFECTS_ENABLE_DEFAULT = true;
    static constexpr float MUSIC_VOLUME_DEFAULT = 1;
    static constexpr float EFFECTS_VOLUME_DEFAULT = 1;

    /// The range a score record is read into: a save edited by hand or damaged may hold any
    /// int32, and "-2147483648" or ten digits have no place on a score line.
    static constexpr std::int32_t MAX_SCORE_RECORD = 99'999'999;
    /// `stored` within 0 to MAX_SCORE_RECORD; a value outside is logged with its key.
    static std::int32_t SaneScore(std::string_view key, std::int32_t stored);
};
