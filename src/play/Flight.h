#pragma once
// The flight of a thrown bubble on plain numbers: the field's walls, the throw's per-frame
// velocity, and the one wall rule that the flight, the board's search for a free cell, the aim
// guide and the bot's planner all use.
#include <cmath>

#include "platform/core/Math.h"

namespace play {

#define PLAY_WALL(name, value) static constexpr float name = static_cast<float>(value);
#define PLAY_SIZE(name, value)
/// The play field's bounds in world units (play/Walls.def).
struct Walls {
#include "play/Walls.def"
};
#undef PLAY_WALL
#undef PLAY_SIZE

namespace flight {

/// A bubble's radius, which is also the grid's pitch.
#define PLAY_WALL(name, value)
#define PLAY_SIZE(name, value) inline constexpr float name = static_cast<float>(value);
#include "play/Walls.def"
#undef PLAY_WALL
#undef PLAY_SIZE
/// A flying bubble turns when its centre passes this far inside a side wall.
inline constexpr float WALL_MARGIN = RADIUS / 2;
inline constexpr float LEFT_TURN = Walls::LeftWall + WALL_MARGIN;
inline constexpr float RIGHT_TURN = Walls::RightWall - WALL_MARGIN;
inline constexpr float TOP_LINE = Walls::TopWall - WALL_MARGIN;
/// Below this a flying bubble is lost.
inline constexpr float BOTTOM_LINE = Walls::BotWall + WALL_MARGIN;

/// -1 past the left margin, 1 past the right one, else 0.
constexpr int SideOf(float x) {
    return x < LEFT_TURN ? -1 : x > RIGHT_TURN ? 1 : 0;
}

/// Where a point stands against the walls, side walls first.
enum class Where { Inside = 0, PastLeft = 1, PastRight = 2, PastTop = 3, BelowBottom = 4 };

constexpr Where Locate(float x, float y) {
    if (const int side = SideOf(x); side != 0) return side < 0 ? Where::PastLeft : Where::PastRight;
    if (y > TOP_LINE) return Where::PastTop;
    if (y < BOTTOM_LINE) return Where::BelowBottom;
    return Where::Inside;
}

/// The wall rule: a centre past a side margin stands on the margin (the overshoot is dropped,
/// not mirrored) and its sideways speed `vx` turns. True when it bounced.
constexpr bool Bounce(float& x, float& vx) {
    const int side = SideOf(x);
    if (side == 0) return false;
    x = side < 0 ? LEFT_TURN : RIGHT_TURN;
    vx = -vx;
    return true;
}

/// One frame of flight: across, the wall rule, then up. False when the bubble went below the
/// bottom line and is lost.
constexpr bool Step(engine::Vec3& position, engine::Vec3& velocity) {
    position.x += velocity.x;
    Bounce(position.x, velocity.x);
    position.y += velocity.y;
    return position.y >= BOTTOM_LINE;
}

/// The per-frame velocity of a throw at `degrees` (0 to the right, 90 straight up), a unit
/// step divided by the speed divisor (at least 1).
inline engine::Vec3 Velocity(float degrees, int speedDivisor) {
    constexpr float kPi = 3.1415927f;
    const float a = (90 - degrees) * kPi / 180;
    const float divisor = static_cast<float>(speedDivisor < 1 ? 1 : speedDivisor);
    return {std::sin(a) / divisor, std::cos(a) / divisor, 0};
}

/// The throw's angle in degrees from `from` towards `to`.
inline float AimAngle(engine::Vec3 from, engine::Vec3 to) {
    constexpr float kDegreesPerRadian = 57.29578f;
    return std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

}  // namespace flight
}  // namespace play
