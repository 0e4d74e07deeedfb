#pragma once
// Where things are on the level map. The map is one strip 480 design pixels wide and
// kContentHeight tall, map y growing upwards from its bottom edge: level 1 near the bottom,
// level 120 near the top, on a path that winds from side to side. Its art is tools/art's
// map_tile_NN.svg, kTileCount tiles of kTileHeight from the bottom; the art tool draws the
// path with the same curve (map_path_x), so the two change together.
//
// The scroll view is kViewHeight tall and reaches kViewBelowScreen below the screen's bottom
// edge, so that the map's focus (which brings a point to 600 px above the view's bottom, the
// controller's formula) puts it a little below the middle of the screen. The content's
// anchored height then runs from 0 (bottom shown) to -kScrollRange (top shown).
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace level_map {

constexpr int kLevels = 120;
constexpr int kTileCount = 24;
constexpr float kTileHeight = 520;
constexpr float kContentHeight = kTileCount * kTileHeight;  // 12480
constexpr float kScrollRange = 11520;
constexpr float kViewHeight = kContentHeight - kScrollRange;  // 960
constexpr float kViewBelowScreen = kViewHeight - 800;         // 160
constexpr float kWidth = 480;
constexpr float kFirstLevelY = 250;
constexpr float kLastLevelY = 12250;
constexpr int kLevelsPerScene = 20;

/// The path's centre at map height y (0 at the strip's left edge).
float PathX(float y);
/// A level's node on the map: x from the strip's left edge, y from its bottom.
engine::Vec2 LevelPoint(int level);
/// The scene (0 meadow, 1 forest, 2 lake, 3 hills, 4 autumn, 5 snow) a level belongs to.
int SceneOf(int level);
/// "meadow", "forest", "lake", "hills", "autumn" or "snow".
const char* SceneName(int scene);
/// "Meadow", "Forest", "Lake", "Hills", "Autumn" or "Snow" in English, for captions (Tr gives the language in
/// use).
std::string_view SceneTitle(int scene);
/// The game screen's background of a level's scene: "art/background_game.svg" in the meadow,
/// "art/background_game_forest.svg" and so on in the others (endless mode plays in the meadow).
std::string GameBackground(int scene);
/// The grove beside the play area in a wide window, in the same scene: "art/backdrop.svg",
/// "art/backdrop_forest.svg" and so on.
std::string Backdrop(int scene);
/// The asset of tile t (0 at the bottom): "art/map_tile_07.svg".
std::string TileAsset(int tile);

}  // namespace level_map
