#pragma once
// Seedable uniform random numbers. Integer ranges exclude the upper end; float ranges
// include both ends.
#include <cstdint>
#include <random>

namespace engine {

class RandomState {
public:
    explicit RandomState(std::uint32_t seed = 1) : generator_(seed) {}
    /// An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    /// A float in [min, max].
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value();

private:
    std::mt19937 generator_;
};

/// The current engine's random numbers.
class Random {
public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};

}  // namespace engine
