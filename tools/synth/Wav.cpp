/*
 * Turns sample buffers into 16-bit mono PCM WAV files and reads PCM files back. Writing builds the
 * complete file in memory, header first, and then saves it with one call. Reading loads the whole
 * file and walks its chunks, taking the layout from the format chunk before decoding the data
 * chunk. Both directions share the same byte-level helpers, so neither depends on the host's byte
 * order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace synth {

namespace {

// WAV is little-endian whatever the host is, so bytes are placed one by one.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    // Lowest byte goes first: 0x1234 in two bytes is appended as 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The caller must make sure that `at + bytes` stays within the buffer. Going through unsigned char
// stops a byte such as 0xff from sign-extending over the higher bytes.
std::uint32_t Get(const std::vector<char>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

bool TagAt(const std::vector<char>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::equal(tag, tag + 4, in.begin() + static_cast<long>(at));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Buffer& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 gives 36, plus
    // the samples.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * 2, 4);  // bytes per second
    Put(out, 2, 2);                // bytes per frame
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps both extremes within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadWav(const std::filesystem::path& path, WavData& wav, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open";
        return false;
    }
    std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!TagAt(in, 0, "RIFF") || !TagAt(in, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // Samples are appended below, so whatever an earlier read left in `wav` has to go first.
    wav = WavData{};
    bool haveFormat = false;
    // Chunks start after the 12 bytes of RIFF tag, size and WAVE tag; the condition guarantees a
    // full 8-byte chunk header to read.
    for (std::size_t at = 12; at + 8 <= in.size();) {
        std::uint32_t size = Get(in, at + 4, 4);
        std::size_t body = at + 8;
        if (body + size > in.size()) {
            error = "chunk runs past the end of the file";
            return false;
        }
        // The last field read here ends 16 bytes into the body, hence the minimum size.
        if (TagAt(in, at, "fmt ") && size >= 16) {
            if (Get(in, body, 2) != 1) {
                error = "not PCM";
                return false;
            }
            wav.channels = static_cast<int>(Get(in, body + 2, 2));
            wav.sampleRate = static_cast<int>(Get(in, body + 4, 4));
            wav.bitsPerSample = static_cast<int>(Get(in, body + 14, 2));
            haveFormat = true;
        } else if (TagAt(in, at, "data")) {
            if (!haveFormat || wav.bitsPerSample != 16 || wav.channels < 1) {
                error = "only 16-bit PCM with its format chunk first is read";
                return false;
            }
            std::size_t frame = 2 * static_cast<std::size_t>(wav.channels);
            // Only the first two bytes of each frame are decoded. In stereo a frame is 4 bytes, so
            // 10 bytes of data yield two samples and the incomplete frame is dropped.
            for (std::size_t i = body; i + frame <= body + size; i += frame)
                wav.samples.push_back(static_cast<std::int16_t>(Get(in, i, 2)) / 32768.0f);
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = "no data chunk";
    return false;
}

}  // namespace synth
