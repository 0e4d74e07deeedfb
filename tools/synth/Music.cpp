#include "Music.h"

#include <cctype>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

#include "Effects.h"

namespace synth {

namespace {

int ParsePitch(std::string_view name) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) throw std::invalid_argument("bad pitch: " + std::string(name));
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad pitch: " + std::string(name));
    int pitch = semitone[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        pitch += 1, ++at;
    else if (name[at] == 'b')
        pitch -= 1, ++at;
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        throw std::invalid_argument("bad pitch: " + std::string(name));
    return pitch + 12 * (name[at] - '0' + 1);
}

// The step-sequenced notes of a bar pattern, given as the steps that sound.
void AddHits(Track& track, int bar, std::initializer_list<int> steps, float velocity, int midi = 0) {
    for (int s : steps) track.notes.push_back({bar * 16 + s, 1, midi, velocity});
}

// Feedback echo on a loop: every pass reads the wrapped-around output of the previous one,
// and a few passes settle it, so the echo of the last bar lands on the first.
Buffer CircularEcho(const Buffer& dry, int delay, float feedback) {
    Buffer wet = dry;
    int n = static_cast<int>(dry.size());
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < n; ++i) wet[i] = dry[i] + feedback * wet[((i - delay) % n + n) % n];
    }
    for (int i = 0; i < n; ++i) wet[i] -= dry[i];
    return wet;
}

// Subtracting the mean removes DC without a filter, which would leave a seam at the loop point.
void CentreLoop(Buffer& buffer) {
    double mean = std::accumulate(buffer.begin(), buffer.end(), 0.0) / static_cast<double>(buffer.size());
    for (float& s : buffer) s -= static_cast<float>(mean);
}

}  // namespace

int AddPhrase(Track& track, int startStep, std::string_view text, float velocity) {
    int step = startStep;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(pos, end - pos);
        pos = end;
        std::size_t dot = token.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == token.size())
            throw std::invalid_argument("note without a length: " + std::string(token));
        int length = std::stoi(std::string(token.substr(dot + 1)));
        if (length <= 0) throw std::invalid_argument("bad length: " + std::string(token));
        std::string_view pitch = token.substr(0, dot);
        if (pitch != "-") track.notes.push_back({step, length, ParsePitch(pitch), velocity});
        step += length;
    }
    return step;
}

Buffer RenderSong(const Song& song) {
    const int loopSamples = song.steps * song.samplesPerStep;
    Buffer mix(loopSamples);
    Buffer echoBus(loopSamples);
    std::uint32_t seed = 1;
    for (const Track& track : song.tracks) {
        for (const Note& note : track.notes) {
            double length = static_cast<double>(note.length * song.samplesPerStep) / kSampleRate;
            Buffer voice = RenderNote(track.voice, MidiToHz(note.midi), length, note.velocity, seed++);
            int offset = note.step * song.samplesPerStep;
            MixWrapped(mix, voice, offset, track.gain);
            if (track.echoSend > 0.0f) MixWrapped(echoBus, voice, offset, track.gain * track.echoSend);
        }
    }
    Buffer echo = CircularEcho(echoBus, song.echoSteps * song.samplesPerStep, song.echoFeedback);
    for (int i = 0; i < loopSamples; ++i) mix[i] += echo[i];
    CentreLoop(mix);
    Normalise(mix, kPeakDb);
    return mix;
}

namespace {

// Menu: relaxed marimba tune in G major at 98 beats a minute, eight bars.
// Chords: G Em C D | G Em Am D; the last D leans back into the first G.
Buffer BuildMenu() {
    Song song{22050 * 60 / 98 / 4, 8 * 16, 3, 0.28f, {}};
    Track melody{Voice::Marimba, 0.9f, 0.35f, {}};
    AddPhrase(melody, 0,
              "D5.2 B4.2 G4.2 B4.2 D5.4 E5.2 D5.2 "
              "B4.2 G4.2 E4.2 G4.2 B4.6 -.2 "
              "C5.2 E5.2 G5.2 E5.2 D5.2 C5.2 B4.2 C5.2 "
              "D5.6 A4.2 F#4.4 A4.4 "
              "G5.3 F#5.1 E5.2 D5.2 B4.2 D5.2 G5.2 -.2 "
              "E5.3 D5.1 B4.2 G4.2 E4.4 G4.4 "
              "A4.2 C5.2 E5.2 A5.2 G5.2 E5.2 C5.2 E5.2 "
              "F#5.4 E5.2 D5.2 C5.2 A4.2 F#4.2 A4.2");

    // Soft offbeat chord taps: two chord tones under the tune.
    Track chords{Voice::Marimba, 0.28f, 0.0f, {}};
    const char* dyads[8][2] = {{"B3", "D4"}, {"G3", "B3"}, {"E4", "G4"}, {"F#3", "A3"},
                               {"B3", "D4"}, {"G3", "B3"}, {"A3", "C4"}, {"F#3", "A3"}};
    Track bass{Voice::Bass, 0.7f, 0.0f, {}};
    const char* roots[8][2] = {{"G2", "D3"}, {"E2", "B2"}, {"C3", "G2"}, {"D3", "A2"},
                               {"G2", "D3"}, {"E2", "B2"}, {"A2", "E3"}, {"D3", "A2"}};
    for (int bar = 0; bar < 8; ++bar) {
        for (int beat : {1, 3}) {
            for (const char* tone : dyads[bar])
                AddPhrase(chords, bar * 16 + beat * 4 + 2, std::string(tone) + ".2");
        }
        std::string r = roots[bar][0];
        std::string f = roots[bar][1];
        AddPhrase(bass, bar * 16, r + ".5 -.1 " + f + ".2 " + r + ".4 " + f + ".3 -.1", 0.9f);
    }

    Track kick{Voice::Kick, 0.55f, 0.0f, {}};
    Track shaker{Voice::Shaker, 0.16f, 0.0f, {}};
    Track rim{Voice::Hat, 0.2f, 0.0f, {}};
    for (int bar = 0; bar < 8; ++bar) {
        AddHits(kick, bar, {0, 8}, 1.0f);
        AddHits(shaker, bar, {2, 6, 10, 14}, 1.0f);
        AddHits(shaker, bar, {0, 4, 8, 12}, 0.45f);
        AddHits(rim, bar, {4, 12}, 0.8f);
    }
    song.tracks = {melody, chords, bass, kick, shaker, rim};
    return RenderSong(song);
}

// Game: brighter chip tune in C major at 126 beats a minute, twelve bars (A, A', B).
// Chords: C Am F G | C Am F G | F G Am G; the last G resolves into the first C.
Buffer BuildGame() {
    Song song{22050 * 60 / 126 / 4, 12 * 16, 3, 0.22f, {}};
    Track lead{Voice::Chip, 0.55f, 0.3f, {}};
    AddPhrase(lead, 0,
              "E5.2 G5.2 C6.2 G5.2 E5.2 -.2 D5.2 E5.2 "
              "C5.2 E5.2 A5.4 G5.2 E5.2 C5.4 "
              "F5.2 A5.2 C6.2 A5.2 G5.2 F5.2 E5.2 F5.2 "
              "G5.6 D5.2 B4.4 D5.4 "
              "E5.2 G5.2 C6.2 G5.2 E5.2 -.2 G5.2 A5.2 "
              "C6.3 B5.1 A5.2 E5.2 A5.4 -.4 "
              "A5.2 G5.2 F5.2 E5.2 F5.2 A5.2 C6.4 "
              "B5.4 A5.2 G5.2 D5.4 G5.4 "
              "C5.1 -.1 C5.2 F5.2 A5.2 -.2 A5.2 G5.2 F5.2 "
              "D5.1 -.1 D5.2 G5.2 B5.2 -.2 B5.2 A5.2 G5.2 "
              "E5.2 A5.2 C6.2 B5.2 A5.2 E5.2 C5.2 E5.2 "
              "D5.4 G5.4 B5.2 A5.2 G5.2 D5.2");

    const char* chordTones[12][3] = {{"C4", "E4", "G4"}, {"A3", "C4", "E4"}, {"F3", "A3", "C4"},
                                     {"G3", "B3", "D4"}, {"C4", "E4", "G4"}, {"A3", "C4", "E4"},
                                     {"F3", "A3", "C4"}, {"G3", "B3", "D4"}, {"F3", "A3", "C4"},
                                     {"G3", "B3", "D4"}, {"A3", "C4", "E4"}, {"G3", "B3", "D4"}};
    const char* roots[12] = {"C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2", "F2", "G2", "A2", "G2"};
    Track arp{Voice::Pluck, 0.22f, 0.5f, {}};
    Track bass{Voice::Bass, 0.75f, 0.0f, {}};
    for (int bar = 0; bar < 12; ++bar) {
        const auto& c = chordTones[bar];
        std::string up = std::string(c[0]) + ".2 " + c[1] + ".2 " + c[2] + ".2 " + c[1] + ".2 ";
        AddPhrase(arp, bar * 16, up + up, bar >= 8 ? 1.0f : 0.7f);  // the B part lifts a little
        std::string r = roots[bar];
        std::string o = r.substr(0, r.size() - 1) + std::to_string(r.back() - '0' + 1);
        AddPhrase(bass, bar * 16,
                  r + ".2 " + r + ".2 " + o + ".2 " + r + ".2 -.2 " + r + ".2 " + o + ".2 " + r + ".2",
                  0.85f);
    }

    Track kick{Voice::Kick, 0.6f, 0.0f, {}};
    Track snare{Voice::Snare, 0.3f, 0.0f, {}};
    Track hat{Voice::Hat, 0.18f, 0.0f, {}};
    for (int bar = 0; bar < 12; ++bar) {
        AddHits(kick, bar, {0, 8}, 1.0f);
        if (bar % 4 == 3) AddHits(kick, bar, {14}, 0.6f);  // a push into the next phrase
        AddHits(snare, bar, {4, 12}, 1.0f);
        AddHits(hat, bar, {2, 6, 10, 14}, 1.0f);
        AddHits(hat, bar, {0, 4, 8, 12}, 0.4f);
    }
    song.tracks = {lead, arp, bass, kick, snare, hat};
    return RenderSong(song);
}

}  // namespace

Buffer MakeMenuMusic() {
    return BuildMenu();
}
Buffer MakeGameMusic() {
    return BuildGame();
}

}  // namespace synth
