#pragma once
// Frame time as the game reads it. The engine writes it once per frame.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;          ///< scaled seconds since start
    double unscaledTime = 0;  ///< real seconds since start (fixed steps in headless runs)
    float timeScale = 1;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static float fixedDeltaTime();
};

}  // namespace engine
