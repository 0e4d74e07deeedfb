/*
 * Checks a folder of WAV clips against the list from AllClips and writes a table of their levels,
 * with a FAIL line under a clip that breaks a rule. CheckClips reads a file, has Analyse measure
 * its samples and passes the result to Problems, which holds the rules. Both helpers use the first
 * and last sample, so they rely on CheckClips turning away clips of fewer than two samples
 * beforehand. A bad clip does not stop the run; the result is true only when none failed.
 */
#include "Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Clips.h"
#include "Wav.h"

namespace synth {

namespace {

constexpr double kPeakHighDb = -0.5;  // normalised to -1 dBFS; anything hotter was not normalised
constexpr double kPeakLowDb = -3.0;
constexpr float kSilentEnd = 0.002f;  // about 66 LSB: an end this close to zero does not click
constexpr std::uintmax_t kMaxMusicBytes = 1200 * 1024;

// Half of full scale gives about -6.02 dB. Zero has no logarithm, so silence gets -999, which lies
// below kPeakLowDb and fails the peak test.
double Db(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -999.0;
}

struct Measure {
    double peak = 0.0;
    double rms = 0.0;
    int clipped = 0;
    double seam = 0.0;         ///< step from the last sample to the first
    double typicalStep = 0.0;  ///< 99th percentile of the steps between neighbours
};

// Needs at least two samples: it divides by the count and takes a percentile of the steps between
// neighbours.
Measure Analyse(const Buffer& s) {
    Measure m;
    double sum = 0.0;
    for (float v : s) {
        m.peak = std::max(m.peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
        // 16-bit samples reach -1.0 below but only 32767/32768 above, so the two limits differ.
        if (v >= 32767.0f / 32768.0f || v <= -1.0f) ++m.clipped;
    }
    m.rms = std::sqrt(sum / static_cast<double>(s.size()));
    m.seam = std::fabs(static_cast<double>(s.back()) - s.front());
    std::vector<float> steps(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
    // 1000 samples have 999 steps, which gives index 989. The index is always below the count, so
    // it can be read; nth_element puts the right value there without a full sort.
    auto p99 = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    m.typicalStep = *p99;
    return m;
}

// Returns the problems found with one clip; empty means it passed.
std::string Problems(const Clip& clip, const WavData& wav, const Measure& m, std::uintmax_t bytes) {
    std::string problems;
    auto add = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    if (wav.sampleRate != kSampleRate || wav.channels != 1 || wav.bitsPerSample != 16)
        add("not 16-bit mono at " + std::to_string(kSampleRate) + " Hz");
    if (static_cast<int>(wav.samples.size()) != Samples(clip.seconds))
        add("length " + std::to_string(wav.samples.size()) + " samples, want " +
            std::to_string(Samples(clip.seconds)));
    if (Db(m.peak) > kPeakHighDb || Db(m.peak) < kPeakLowDb) add("peak off the -1 dBFS target");
    if (m.clipped > 0) add(std::to_string(m.clipped) + " clipped samples");
    // A looping clip goes from its last sample straight to its first, so that step must not stand
    // out from the ordinary ones. Other clips must be near zero at both ends instead, and have no
    // size limit.
    if (clip.loops) {
        if (m.seam > m.typicalStep) add("loop seam larger than an ordinary step");
        if (bytes > kMaxMusicBytes) add("file larger than 1.2 MB");
    } else if (std::fabs(wav.samples.front()) > kSilentEnd || std::fabs(wav.samples.back()) > kSilentEnd) {
        add("does not start and end at silence");
    }
    return problems;
}

}  // namespace

bool CheckClips(const std::filesystem::path& folder, std::ostream& out) {
    bool allGood = true;
    char line[256];
    std::snprintf(line, sizeof line, "%-16s %8s %9s %9s  %s\n", "clip", "seconds", "peak dB", "rms dB",
                  "ends / loop seam");
    out << line;
    for (const Clip& clip : AllClips()) {
        std::filesystem::path path = folder / clip.fileName;
        std::string error;
        WavData wav;
        bool read = ReadWav(path, wav, error);
        // Treated like a file that could not be read, so it never reaches Analyse.
        if (read && wav.samples.size() < 2) error = "too short", read = false;
        if (!read) {
            out << clip.fileName << ": " << error << "\n";
            allGood = false;
            continue;
        }
        Measure m = Analyse(wav.samples);
        std::error_code ec;
        // On failure this returns the largest value of its type instead of throwing, so a looping
        // clip then fails the size limit.
        std::uintmax_t bytes = std::filesystem::file_size(path, ec);
        if (clip.loops) {
            std::snprintf(line, sizeof line, "%-16s %8.3f %9.2f %9.2f  seam %.5f (typical step %.5f)\n",
                          clip.fileName, wav.samples.size() / double(kSampleRate), Db(m.peak), Db(m.rms),
                          m.seam, m.typicalStep);
        } else {
            std::snprintf(line, sizeof line, "%-16s %8.3f %9.2f %9.2f  first %+.5f last %+.5f\n",
                          clip.fileName, wav.samples.size() / double(kSampleRate), Db(m.peak), Db(m.rms),
                          static_cast<double>(wav.samples.front()), static_cast<double>(wav.samples.back()));
        }
        out << line;
        std::string problems = Problems(clip, wav, m, bytes);
        if (!problems.empty()) {
            out << "  FAIL " << clip.fileName << ": " << problems << "\n";
            allGood = false;
        }
    }
    out << (allGood ? "all clips pass\n" : "some clips fail\n");
    return allGood;
}

}  // namespace synth
