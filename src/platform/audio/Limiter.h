#pragma once
// A peak limiter for the final mix: interleaved float frames that would go past the threshold
// are turned down at once, and the gain comes back up over the release time. No sample leaves
// above the threshold, so several loud sounds at once never clip the output.
#include <cstddef>

namespace engine {

class Limiter {
public:
    /// -0.9 dBFS: a little room for the conversion to the card's format.
    static constexpr float THRESHOLD = 0.9f;
    static constexpr float RELEASE_SECONDS = 0.15f;

    Limiter(int frequency, int channels);
    /// Limits `frames` interleaved frames in place.
    void Process(float* samples, std::size_t frames);
    /// The present gain, 1 when nothing is being limited.
    float gain() const { return gain_; }

private:
    int channels_;
    float release_;  ///< the share of the way back to 1 that the gain covers each frame
    float gain_ = 1;
};

}  // namespace engine
