#include "persistence/ProgressKeys.h"

std::string ProgressKeys::LevelUnlockedKey(int n) {
    return "LevelUnlocked-" + std::to_string(n);
}

std::string ProgressKeys::LevelStarKey(int n) {
    return "LevelStar-" + std::to_string(n);
}

std::string ProgressKeys::LevelHighScoreKey(int n) {
    return "LevelHighScore-" + std::to_string(n);
}

std::string ProgressKeys::TipSeenKey(std::string_view tip) {
    return "TipSeen-" + std::string(tip);
}

std::string ProgressKeys::MadeLevelStarKey(std::string_view name) {
    return "MadeLevelStar-" + std::string(name);
}

std::string ProgressKeys::MadeLevelHighScoreKey(std::string_view name) {
    return "MadeLevelHighScore-" + std::string(name);
}
