/*
 * Builds record keys by joining a fixed prefix to a level number or tip name, and bounds scores
 * already read; nothing here touches the store.
 */
#include "persistence/ProgressKeys.h"

#include <algorithm>

#include "platform/core/Log.h"

std::string ProgressKeys::LevelUnlockedKey(int n) {
    return "LevelUnlocked-" + std::to_string(n);
}

std::string ProgressKeys::LevelStarKey(int n) {
    return "LevelStar-" + std::to_string(n);
}

std::string ProgressKeys::LevelHighScoreKey(int n) {
    return "LevelHighScore-" + std::to_string(n);
}

// Only the returned copy is bounded, so a bad record is logged again on each call: -5 comes back
// as 0, 100000000 as 99999999.
std::int32_t ProgressKeys::SaneScore(std::string_view key, std::int32_t stored) {
    const std::int32_t sane = std::clamp<std::int32_t>(stored, 0, MAX_SCORE_RECORD);
    if (sane != stored)
        engine::Log::Write("PlayerPrefs: " + std::string(key) + " holds " + std::to_string(stored) +
                           ", outside 0 to " + std::to_string(MAX_SCORE_RECORD) + "; it is read as " +
                           std::to_string(sane));
    return sane;
}

std::string ProgressKeys::TipSeenKey(std::string_view tip) {
    return "TipSeen-" + std::string(tip);
}
