#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace musicgen {

// A fault of a score: "FILE:LINE: what is wrong".
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Triangle, Saw, Square, Pluck, Bell, Pad, Noise, Kick, Hat };

// How one voice sounds: its wave, loudness and envelope (seconds), and for the filtered
// waves the low-pass cutoff at the note's start and its end (Hz).
struct Voice {
    std::string name;
    Wave wave = Wave::Sine;
    double gain = 0.3;
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;
    double detuneCents = 0.0;
    double cutoff = 4000.0;
    double sweepTo = 0.0;  // 0: the cutoff stays
};

// One sounding note (or several, a chord) of a voice: start and length in beats.
struct Note {
    std::size_t voice = 0;
    double startBeat = 0.0;
    double beats = 1.0;
    std::vector<double> frequencies;  // empty for the unpitched waves
    double velocity = 1.0;
};

// A piece as the score file writes it: tempo, output rate and quality, the voices, the notes
// of every voice, an echo and whether the tail wraps round to the start (a loop).
struct Score {
    double tempo = 90.0;
    int sampleRate = 22050;
    double quality = 0.1;
    bool loop = true;
    double echoSeconds = 0.0;
    double echoFeedback = 0.0;
    double lengthBeats = 0.0;  // the longest voice, or as `length` sets it
    std::vector<Voice> voices;
    std::vector<Note> notes;

    [[nodiscard]] double secondsPerBeat() const { return 60.0 / tempo; }
    [[nodiscard]] double lengthSeconds() const { return lengthBeats * secondsPerBeat(); }
};

// Reads a score (see tools/musicgen/README.md). ScoreError naming `file` and the line for an
// unknown directive, voice, wave, pitch or option, a bad number, or a score without notes.
Score parseScore(std::string_view text, const std::string& file);

// The frequency of a pitch name such as "A4" (440 Hz), "C#3" or "Eb5"; ScoreError text
// when it is none.
double pitchFrequency(std::string_view name);

}  // namespace musicgen
