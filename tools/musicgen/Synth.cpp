/*
 * Turns a score into samples by adding every note into one buffer of doubles and scaling the sum
 * at the end. render sizes that buffer and passes the notes in score order to renderNote, each
 * with a seed of its own. For each sample renderNote builds the wave, shapes it with envelope and
 * adds it at the note's place. The echo is made from the finished mix and the peak is measured
 * after the echo, so these steps must keep their order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace musicgen {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// The loudest sample of the result lands on this level, whether the raw sum was louder or quieter.
constexpr double PEAK = 0.8;

// A small fixed-seed generator: the same score gives the same bytes on every machine.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1U : seed) {}
    double next() {
        state_ ^= state_ << 13U;
        state_ ^= state_ >> 17U;
        state_ ^= state_ << 5U;
        return (static_cast<double>(state_) / 4294967295.0) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// The loudness factor `t` seconds into a note held for `held` seconds. The release fades from the
// level reached at `held`, not from the sustain level, so a short note does not jump: attack 0.1,
// held 0.05 and release 0.2 give 0.5 at the end of the hold and 0.5 * (1 - 0.1 / 0.2) = 0.25 a
// tenth of a second later.
double envelope(const Voice& v, double t, double held) {
    auto level = [&v](double at) {
        if (at < v.attack) {
            return v.attack > 0 ? at / v.attack : 1.0;
        }
        const double d = at - v.attack;
        // `d` is at least 0 here, so a decay of 0 fails this test and the division by it is not
        // reached.
        if (d < v.decay) {
            return 1.0 - (1.0 - v.sustain) * (d / v.decay);
        }
        return v.sustain;
    };
    if (t < held) {
        return level(t);
    }
    const double after = t - held;
    if (v.release <= 0 || after >= v.release) {
        return 0.0;
    }
    return level(held) * (1.0 - after / v.release);
}

// The phase counts cycles, not radians, and only its fraction matters. The triangle starts at 1
// and reaches -1 at half a cycle; the saw climbs from -1 towards 1.
double oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Triangle:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Saw:
        case Wave::Pad:
            return 2.0 * p - 1.0;
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        default:
            return std::sin(TWO_PI * p);
    }
}

// One note into `out` from sample `start` on (wrapping when the piece loops).
void renderNote(const Score& score, const Note& note, std::uint32_t seed, std::vector<double>& out,
                bool wrap) {
    const Voice& v = score.voices[note.voice];
    const double rate = score.sampleRate;
    const double held = note.beats * score.secondsPerBeat();
    // The release sounds after the held time: one beat at tempo 120 with a release of 0.2 takes
    // 0.7 seconds.
    const double total = held + v.release;
    const auto count = static_cast<std::size_t>(total * rate);
    const auto start = static_cast<std::size_t>(note.startBeat * score.secondsPerBeat() * rate);
    Noise noise(seed);
    // A note without frequencies gets a single 0, so that the loop below still runs once for it.
    const std::vector<double> frequencies =
        note.frequencies.empty() ? std::vector<double>{0.0} : note.frequencies;
    // Dividing by the root of the chord's size keeps chords from growing louder with each pitch:
    // four pitches sound at half gain each.
    const double voiceGain = v.gain * note.velocity / std::sqrt(double(frequencies.size()));

    for (const double frequency : frequencies) {
        // Karplus-Strong string: a seeded burst in a delay line, averaged as it goes round.
        std::vector<double> string;
        std::size_t stringAt = 0;
        if (v.wave == Wave::Pluck && frequency > 0) {
            // The delay line holds one period, cut to whole samples: 22050 / 440 gives 50. The
            // averaging needs two neighbours, hence the minimum.
            string.resize(std::max<std::size_t>(2, static_cast<std::size_t>(rate / frequency)));
            for (double& s : string) {
                s = noise.next();
            }
        }
        double low = 0.0;
        double high = 0.0;
        double lastNoise = 0.0;
        // 1200 cents are an octave, so this is a frequency ratio, and 0 cents give 1.
        const double detune = std::pow(2.0, v.detuneCents / 1200.0);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double env = envelope(v, t, held);
            double sample = 0.0;
            // The cutoff moves in a straight line over the whole note, release included: from 4000
            // to 1000 it stands at 2500 halfway.
            const double cutoff = v.sweepTo > 0
                                      ? v.cutoff + (v.sweepTo - v.cutoff) * std::min(1.0, t / total)
                                      : v.cutoff;
            // The step of a one-pole low-pass, between 0 and 1 for a positive cutoff: 4000 Hz at a
            // rate of 22050 gives about 0.68, and a lower cutoff follows the input more slowly.
            const double alpha = 1.0 - std::exp(-TWO_PI * cutoff / rate);
            switch (v.wave) {
                case Wave::Pluck: {
                    const std::size_t next = (stringAt + 1) % string.size();
                    sample = string[stringAt];
                    string[stringAt] = 0.996 * 0.5 * (string[stringAt] + string[next]);
                    stringAt = next;
                    break;
                }
                case Wave::Bell: {
                    // Two-operator FM with the brightness dying away.
                    const double index = 3.0 * std::exp(-t * 3.0);
                    // The index falls from 3 to about 1.1 in a third of a second. The modulator
                    // runs at 3.5 times the pitch, not a whole multiple, which gives the
                    // inharmonic ring of a bell.
                    sample = std::sin(TWO_PI * frequency * t +
                                      index * std::sin(TWO_PI * frequency * 3.5 * t));
                    break;
                }
                case Wave::Pad: {
                    // Three saws, one at the pitch, one above and one below it; the 0.33 shifts
                    // the third so that they do not all start in step.
                    const double raw = (oscillator(v.wave, frequency * t) +
                                        oscillator(v.wave, frequency * detune * t) +
                                        oscillator(v.wave, frequency / detune * t + 0.33)) /
                                       3.0;
                    low += alpha * (raw - low);
                    sample = low;
                    break;
                }
                case Wave::Noise: {
                    low += alpha * (noise.next() - low);
                    sample = low * 2.0;
                    break;
                }
                case Wave::Hat: {
                    const double n = noise.next();
                    // A high-pass: only changes of the noise pass, while a steady input would
                    // halve away with every sample.
                    high = 0.5 * (high + n - lastNoise);
                    lastNoise = n;
                    sample = high * std::exp(-t * 40.0);
                    break;
                }
                case Wave::Kick: {
                    const double sweep = 45.0 + 90.0 * std::exp(-t * 30.0);
                    sample = std::sin(TWO_PI * sweep * t) * std::exp(-t * 9.0);
                    break;
                }
                default: {
                    // With a detune of 0 both halves are equal and add up to the plain wave.
                    const double raw = oscillator(v.wave, frequency * t) * 0.5 +
                                       oscillator(v.wave, frequency * detune * t) * 0.5;
                    low += alpha * (raw - low);
                    sample = v.wave == Wave::Sine ? raw : low;
                    break;
                }
            }
            std::size_t at = start + i;
            if (wrap) {
                // The modulo also serves a note longer than the whole piece, which then goes round
                // more than once and adds to itself.
                at %= out.size();
            } else if (at >= out.size()) {
                // The switch is closed above, so this ends the sample loop; the chord's next
                // frequency is still rendered.
                break;
            }
            out[at] += sample * env * voiceGain;
        }
    }
}

}  // namespace

std::vector<float> render(const Score& score) {
    const double rate = score.sampleRate;
    double tail = 0.0;
    for (const Voice& v : score.voices) {
        tail = std::max(tail, v.release);
    }
    // Room for six repeats, whatever the feedback; at 0.5 the sixth is down to about 0.016.
    const double echoTail = score.echoSeconds > 0 ? score.echoSeconds * 6.0 : 0.0;
    const double seconds =
        score.loop ? score.lengthSeconds() : score.lengthSeconds() + tail + echoTail;
    // At least one sample, as the wrapping here and in renderNote divides by the size.
    std::vector<double> mix(std::max<std::size_t>(1, static_cast<std::size_t>(seconds * rate)),
                            0.0);
    std::uint32_t seed = 0x9E3779B9U;
    for (const Note& note : score.notes) {
        // Every note moves the seed on, so equal notes get different noise, and inserting a note
        // changes the noise of those after it.
        seed = seed * 1664525U + 1013904223U;
        renderNote(score, note, seed, mix, score.loop);
    }
    if (score.echoSeconds > 0 && score.echoFeedback > 0) {
        const auto delay = static_cast<std::size_t>(score.echoSeconds * rate);
        // A looping piece goes round twice, so the echo of its end sounds over its start.
        const std::size_t rounds = score.loop ? 2 : 1;
        const std::vector<double> dry = mix;
        std::vector<double> wet(mix.size(), 0.0);
        for (std::size_t r = 0; r < rounds; ++r) {
            for (std::size_t i = 0; i < mix.size(); ++i) {
                if (!score.loop && i < delay) {
                    continue;
                }
                // Adding the size before subtracting keeps the unsigned index from going below 0:
                // with size 100 and delay 30, sample 10 reads sample 80.
                const std::size_t from = (i + mix.size() - delay % mix.size()) % mix.size();
                // Reading `wet` as well as `dry` makes the repeats repeat, at 0.5 as 0.5, 0.25 and
                // so on. This relies on `i` rising, so that the earlier echo is already there.
                wet[i] = (dry[from] + wet[from]) * score.echoFeedback;
            }
        }
        for (std::size_t i = 0; i < mix.size(); ++i) {
            mix[i] += wet[i];
        }
    }
    double peak = 0.0;
    for (const double s : mix) {
        peak = std::max(peak, std::abs(s));
    }
    std::vector<float> out(mix.size());
    // A silent mix has no peak to divide by and stays silent.
    const double scale = peak > 0 ? PEAK / peak : 0.0;
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [scale](double s) { return static_cast<float>(s * scale); });
    return out;
}

}  // namespace musicgen
