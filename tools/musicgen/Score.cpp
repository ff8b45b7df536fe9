/*
 * Parses the text of a score into voices and timed notes. Parser::run strips comments and gives
 * each remaining line to directive(), which sets a score value, defines a voice or passes a phrase
 * on; a phrase becomes note() calls, repeated as asked. Each voice keeps its own end time in
 * beats, so its phrases follow one another while different voices sound together from beat 0. A
 * voice must be defined above its first phrase. Faults in a line throw a ScoreError with the file
 * and line.
 */
#include "Score.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace musicgen {

namespace {

// Runs of blanks count as one separator and a carriage return counts as blank, so files with
// Windows line ends parse too. A blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The whole text must be the number: "12x", an empty text and a leading '+' fail. from_chars also
// accepts "inf" and "nan", hence the isfinite test.
bool toNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && std::isfinite(value);
}

const std::map<std::string, Wave, std::less<>>& waves() {
    static const std::map<std::string, Wave, std::less<>> table{
        {"sine", Wave::Sine},     {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"square", Wave::Square}, {"pluck", Wave::Pluck},       {"bell", Wave::Bell},
        {"pad", Wave::Pad},       {"noise", Wave::Noise},       {"kick", Wave::Kick},
        {"hat", Wave::Hat}};
    return table;
}

// Noise, kick and hat are played with "x"; the other waves need a pitch.
bool pitched(Wave wave) {
    return wave != Wave::Noise && wave != Wave::Kick && wave != Wave::Hat;
}

class Parser {
public:
    // Keeps a view and a reference, so text and file must outlive the parser.
    Parser(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    Score run() {
        std::istringstream in{std::string(text_)};
        std::string line;
        while (std::getline(in, line)) {
            // Counted before anything is skipped, so blank and comment lines count and the first
            // line is 1.
            ++lineNo_;
            // A comment starts at a '#' after a blank (or at the start), so C#4 is a pitch.
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                    line.erase(i);
                    break;
                }
            }
            const std::vector<std::string> w = words(line);
            // Also ensures that directive() has a first word to look at.
            if (w.empty()) {
                continue;
            }
            directive(line, w);
        }
        // Rests move a voice's end too, so a closing rest lengthens the score.
        double longest = 0.0;
        for (const double end : voiceEnds_) {
            longest = std::max(longest, end);
        }
        // A score of nothing but rests fails here as well.
        if (score_.notes.empty()) {
            throw ScoreError(file_ + ": the score has no notes");
        }
        // A "length" line gives at least 0.25 and is therefore kept, whether it is shorter or
        // longer than the notes.
        if (score_.lengthBeats <= 0.0) {
            score_.lengthBeats = longest;
        }
        return score_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ScoreError(file_ + ":" + std::to_string(lineNo_) + ": " + what);
    }

    // Both bounds are allowed values. A tempo of 10 fails with "tempo must be a number from 20 to
    // 300, not '10'".
    double number(const std::string& text, double low, double high, const char* what) const {
        double value = 0.0;
        if (!toNumber(text, value) || value < low || value > high) {
            fail(std::string(what) + " must be a number from " + trim(low) + " to " + trim(high) +
                 ", not '" + text + "'");
        }
        return value;
    }

    // A stream prints 300 and 0.0625 as they stand, where std::to_string would give 300.000000 and
    // 0.062500.
    static std::string trim(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    void directive(const std::string& line, const std::vector<std::string>& w) {
        const std::string& head = w[0];
        // Phrases are recognised first, by a first word ending in ':' or a second word such as
        // "x4:". The colon must therefore touch the word before it and have a blank after it:
        // "lead:C4" is an unknown line. A directive with the wrong number of words also falls
        // through to that error.
        if (head.back() == ':' || (w.size() > 1 && w[1].back() == ':' && w[1][0] == 'x')) {
            phrase(line);
        } else if (head == "tempo" && w.size() == 2) {
            score_.tempo = number(w[1], 20, 300, "tempo");
        } else if (head == "rate" && w.size() == 2) {
            // A fraction is cut off: 22050.7 becomes 22050.
            score_.sampleRate = static_cast<int>(number(w[1], 8000, 48000, "rate"));
        } else if (head == "quality" && w.size() == 2) {
            score_.quality = number(w[1], -0.1, 1.0, "quality");
        } else if (head == "loop" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
            score_.loop = w[1] == "yes";
        } else if (head == "length" && w.size() == 2) {
            score_.lengthBeats = number(w[1], 0.25, 10000, "length");
        } else if (head == "echo" && w.size() == 3) {
            score_.echoSeconds = number(w[1], 0.01, 2.0, "echo delay");
            score_.echoFeedback = number(w[2], 0.0, 0.9, "echo feedback");
        } else if (head == "voice" && w.size() >= 3) {
            voice(w);
        } else {
            fail("unknown line '" + line + "'");
        }
    }

    void voice(const std::vector<std::string>& w) {
        Voice v;
        v.name = w[1];
        if (voiceIndex_.contains(v.name)) {
            fail("voice '" + v.name + "' is defined twice");
        }
        const auto wave = waves().find(w[2]);
        if (wave == waves().end()) {
            fail("unknown wave '" + w[2] + "'");
        }
        v.wave = wave->second;
        // Options may come in any order; a repeated one keeps its last value, and one left out
        // keeps the default in Voice.
        for (std::size_t i = 3; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos) {
                fail("voice option '" + w[i] + "' is not NAME=VALUE");
            }
            const std::string key = w[i].substr(0, eq);
            const std::string value = w[i].substr(eq + 1);
            if (key == "gain") {
                v.gain = number(value, 0, 2, "gain");
            } else if (key == "attack") {
                v.attack = number(value, 0, 10, "attack");
            } else if (key == "decay") {
                v.decay = number(value, 0, 10, "decay");
            } else if (key == "sustain") {
                v.sustain = number(value, 0, 1, "sustain");
            } else if (key == "release") {
                v.release = number(value, 0, 10, "release");
            } else if (key == "detune") {
                v.detuneCents = number(value, 0, 100, "detune");
            } else if (key == "cutoff") {
                v.cutoff = number(value, 20, 20000, "cutoff");
            } else if (key == "sweep") {
                v.sweepTo = number(value, 20, 20000, "sweep");
            } else {
                fail("unknown voice option '" + key + "'");
            }
        }
        // The index is the size before the push. voices and voiceEnds_ must grow together, as this
        // index is used for both.
        voiceIndex_[v.name] = score_.voices.size();
        score_.voices.push_back(v);
        voiceEnds_.push_back(0.0);
    }

    // "NAME: tokens" or "NAME xN: tokens"
    void phrase(const std::string& line) {
        // directive() has already seen a colon in the first or second word, so one is found.
        const auto colon = line.find(':');
        const std::vector<std::string> head = words(line.substr(0, colon));
        int times = 1;
        // "x" without a number is rejected by the next branch, and "x2.5" repeats twice.
        if (head.size() == 2 && head[1].size() > 1 && head[1][0] == 'x') {
            times = static_cast<int>(number(head[1].substr(1), 1, 256, "repeat count"));
        } else if (head.size() != 1) {
            fail("unknown line '" + line + "'");
        }
        const auto found = voiceIndex_.find(head[0]);
        if (found == voiceIndex_.end()) {
            fail("unknown voice '" + head[0] + "'");
        }
        const std::size_t index = found->second;
        const std::vector<std::string> tokens = words(line.substr(colon + 1));
        // Each round carries on where the last one stopped: "bass x2: C2 r" gives C2, rest, C2,
        // rest and moves the voice on by 4 beats.
        for (int round = 0; round < times; ++round) {
            for (const std::string& token : tokens) {
                note(index, token);
            }
        }
    }

    // PITCH[+PITCH...][/BEATS][@VELOCITY], "r" a rest, "x" a hit of an unpitched voice.
    void note(std::size_t voice, const std::string& token) {
        std::string body = token;
        double velocity = 1.0;
        if (const auto at = body.find('@'); at != std::string::npos) {
            velocity = number(body.substr(at + 1), 0, 1, "velocity");
            body.erase(at);
        }
        double beats = 1.0;
        if (const auto slash = body.find('/'); slash != std::string::npos) {
            beats = number(body.substr(slash + 1), 0.0625, 64, "beats");
            body.erase(slash);
        }
        // A reference, so adding to it moves the voice's end itself.
        double& at = voiceEnds_[voice];
        if (body == "r") {
            at += beats;
            return;
        }
        Note n;
        n.voice = voice;
        n.startBeat = at;
        n.beats = beats;
        n.velocity = velocity;
        const bool isPitched = pitched(score_.voices[voice].wave);
        // A hit is stored with no frequencies.
        if (body == "x") {
            if (isPitched) {
                fail("voice '" + score_.voices[voice].name + "' needs a pitch, not 'x'");
            }
        } else {
            if (!isPitched) {
                fail("voice '" + score_.voices[voice].name + "' takes 'x' or 'r', not '" + body +
                     "'");
            }
            std::size_t from = 0;
            // `from` may equal the size, so that a trailing '+' yields an empty name and is
            // refused as an unknown pitch instead of being ignored.
            while (from <= body.size()) {
                const auto plus = body.find('+', from);
                // After the last '+' the count is huge, and substr cuts it to the rest of the
                // text.
                const std::string name = body.substr(from, plus - from);
                const double frequency = pitchFrequency(name);
                if (frequency <= 0.0) {
                    std::string what = "unknown pitch '" + name;
                    what += "' in '";
                    what += token;
                    what += "'";
                    fail(what);
                }
                n.frequencies.push_back(frequency);
                if (plus == std::string::npos) {
                    break;
                }
                from = plus + 1;
            }
        }
        score_.notes.push_back(n);
        at += beats;
    }

    std::string_view text_;
    const std::string& file_;
    int lineNo_ = 0;
    Score score_;
    std::map<std::string, std::size_t, std::less<>> voiceIndex_;
    // The beat at which each voice's next note starts, by the same index as score_.voices.
    std::vector<double> voiceEnds_;
};

}  // namespace

// Returns 0 for anything that is not a capital letter A to G, at most one '#' or 'b', and an
// octave digit from 0 to 8. The table counts semitones from the A of the same octave, with A4 at
// 440 Hz: C4 is -9, about 261.6 Hz, and A#3 is 1 - 12 = -11, about 233.1 Hz.
double pitchFrequency(std::string_view name) {
    static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                           {'G', -2}, {'A', 0},  {'B', 2}};
    if (name.size() < 2 || !steps.contains(name[0])) {
        return 0.0;
    }
    int semitone = steps.at(name[0]);
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one character must be left. This is tested first, so "C#" stops here before name[i]
    // is read past its end, and "C10" is refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        return 0.0;
    }
    const int octave = name[i] - '0';
    return 440.0 * std::pow(2.0, (semitone + (octave - 4) * 12) / 12.0);
}

// The parser lives until the end of this statement and the result is returned by value, so the
// score keeps nothing of the parser itself.
Score parseScore(std::string_view text, const std::string& file) {
    return Parser(text, file).run();
}

}  // namespace musicgen
