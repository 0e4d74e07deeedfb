#pragma once
// The rules' random draws come from outside: the scene's boards pass the engine's seeded random
// numbers, the model's games a seeded source of their own. Whoever draws keeps the order.
#include <cstdint>
#include <random>

namespace play {

/// The injected random source of the rules: an integer in [low, high), `low` when high <= low.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int low, int high) = 0;
};

/// A seeded source for model games.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int Range(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

}  // namespace play
