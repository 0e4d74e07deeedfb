#include "platform/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two tones that each peak at -1 dBFS, added as the mixer adds its channels.
std::vector<float> LoudSum(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / 22050;
        const float s =
            0.89f * std::sin(2 * 3.14159265f * 440 * t) + 0.89f * std::sin(2 * 3.14159265f * 660 * t);
        out[2 * f] = out[2 * f + 1] = s;
    }
    return out;
}

TEST(LimiterTest, NothingLeavesAboveTheThresholdAndQuietSoundPassesUntouched) {
    engine::Limiter limiter(22050, 2);
    std::vector<float> loud = LoudSum(22050);
    ASSERT_GT(*std::max_element(loud.begin(), loud.end()), 1.5f);
    limiter.Process(loud.data(), loud.size() / 2);
    for (float s : loud) ASSERT_LE(std::fabs(s), engine::Limiter::THRESHOLD + 1e-6f);
    EXPECT_LT(limiter.gain(), 1);

    // A second of silence lets the gain recover; a quiet sound then comes out as it went in.
    std::vector<float> silence(22050 * 2, 0.0f);
    limiter.Process(silence.data(), silence.size() / 2);
    EXPECT_GT(limiter.gain(), 0.999f);
    std::vector<float> quiet = LoudSum(2205);
    for (float& s : quiet) s *= 0.25f;
    const std::vector<float> before = quiet;
    limiter.Process(quiet.data(), quiet.size() / 2);
    for (std::size_t i = 0; i < quiet.size(); ++i) ASSERT_NEAR(quiet[i], before[i], 1e-3f);
}

}  // namespace
