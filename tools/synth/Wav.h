#pragma once
// Minimal WAV input/output: 16-bit PCM, mono, the synthesiser's rate.
#include <filesystem>
#include <string>

#include "Dsp.h"

namespace synth {

/// Writes `samples` (clamped to -1 … 1) as 16-bit mono PCM. Returns false if the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples);

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    Buffer samples;  ///< first channel, scaled to -1 … 1
};

/// Reads a PCM WAV file into `wav`; on failure returns false and puts the reason in `error`.
bool ReadWav(const std::filesystem::path& path, WavData& wav, std::string& error);

}  // namespace synth
