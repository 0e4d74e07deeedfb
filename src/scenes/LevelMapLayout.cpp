/*
 * Turns level, scene and tile numbers into places and asset names for the level map. Numbers out
 * of range are clamped to the nearest end, so callers need no check of their own.
 */
#include "scenes/LevelMapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/resources/Translation.h"

namespace level_map {

namespace {
constexpr float kPathAmplitude = 120;
constexpr float kPathPeriod = 1040;
}  // namespace

float PathX(float y) {
    // x swings between 120 and 360. One period is two tiles high, so tile 2 repeats the curve of
    // tile 0.
    return kWidth / 2 + kPathAmplitude * std::sin(2 * std::numbers::pi_v<float> * y / kPathPeriod);
}

engine::Vec2 LevelPoint(int level) {
    level = std::clamp(level, 1, kLevels);
    // The 119 steps are about 100.8 apart.
    float y = kFirstLevelY + (kLastLevelY - kFirstLevelY) * static_cast<float>(level - 1) / (kLevels - 1);
    return {PathX(y), y};
}

int SceneOf(int level) {
    // Counting from 0 puts the borders right: level 20 gives 19 / 20 = 0, level 21 gives 20 / 20 =
    // 1.
    return (std::clamp(level, 1, kLevels) - 1) / kLevelsPerScene;
}

const char* SceneName(int scene) {
    static const char* const names[] = {"meadow", "forest", "lake", "hills", "autumn", "snow"};
    return names[std::clamp(scene, 0, 5)];
}

std::string_view SceneTitle(int scene) {
    static constexpr std::string_view titles[] = {engine::TrNoop("Meadow"), engine::TrNoop("Forest"),
                                                  engine::TrNoop("Lake"),   engine::TrNoop("Hills"),
                                                  engine::TrNoop("Autumn"), engine::TrNoop("Snow")};
    return titles[std::clamp(scene, 0, 5)];
}

std::string GameBackground(int scene) {
    scene = std::clamp(scene, 0, 5);
    return scene == 0 ? "art/background_game.svg"
                      : std::string("art/background_game_") + SceneName(scene) + ".svg";
}

std::string Backdrop(int scene) {
    scene = std::clamp(scene, 0, 5);
    return scene == 0 ? "art/backdrop.svg" : std::string("art/backdrop_") + SceneName(scene) + ".svg";
}

std::string TileAsset(int tile) {
    char name[32];
    // The clamp keeps the number to two digits, which fits the buffer.
    std::snprintf(name, sizeof name, "art/map_tile_%02d.svg", std::clamp(tile, 0, kTileCount - 1));
    return name;
}

}  // namespace level_map
