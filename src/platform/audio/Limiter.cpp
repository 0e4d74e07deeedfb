/*
 * Scales whole frames by one gain shared by all channels, which keeps their balance.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int frequency, int channels)
    : channels_(std::max(1, channels)),
      release_(1 - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(1, frequency))))) {}

void Limiter::Process(float* samples, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels_);
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
        gain_ += (1 - gain_) * release_;
        // Checked after the release step, so a recovering gain can't let this frame through: a
        // peak of 1.8 sets it to 0.5.
        if (peak * gain_ > THRESHOLD) gain_ = THRESHOLD / peak;
        if (gain_ < 1)
            for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
