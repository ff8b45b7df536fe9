/*
 * Runs the music generator on small scores written to a temporary folder and judges the results. A
 * good score is decoded back with libvorbisfile and measured for length, loudness and peak, while
 * faulty ones must give exit code 1 and a message that points to the fault. Pitch names are
 * checked directly, without rendering.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include "musicgen/Musicgen.h"
#include "musicgen/Score.h"

namespace {

namespace fs = std::filesystem;

// samples holds the first channel only, so its size divided by rate is the length in seconds
// whatever the channel count.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;
};

// Decodes an OGG file with libvorbisfile, as SDL_mixer would.
Decoded decode(const fs::path& file) {
    OggVorbis_File vf;
    Decoded out;
    // A failed open leaves nothing to clear, so the function returns at once. ADD_FAILURE does not
    // stop the test, and the caller goes on with an empty result.
    if (ov_fopen(file.c_str(), &vf) != 0) {
        ADD_FAILURE() << file << " does not open as OGG Vorbis";
        return out;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The call returns the samples per channel, at most 1024 here, 0 at the end of the stream
        // and a negative number on an error. The buffer belongs to the decoder, so the samples are
        // copied out before the next read.
        const long n = ov_read_float(&vf, &pcm, 1024, &section);
        if (n <= 0) {
            EXPECT_EQ(n, 0) << "decode error in " << file;
            break;
        }
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

class MusicgenTest : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("musicgen-test-" + std::to_string(::getpid()));
    MusicgenTest() { fs::create_directories(dir); }
    ~MusicgenTest() override { fs::remove_all(dir); }

    int run(const std::string& score, std::string& err) {
        // The temporary stream closes at the end of this statement, so the whole score is on disk
        // before the generator opens it.
        std::ofstream(dir / "t.score") << score;
        std::ostringstream out;
        std::ostringstream errors;
        const int code = musicgen::runMusicgen(
            {(dir / "t.score").string(), (dir / "t.ogg").string()}, out, errors);
        err = errors.str();
        return code;
    }
};

TEST_F(MusicgenTest, ASmallScoreRendersToAnOggThatDecodesToTheLoopLength) {
    std::string err;
    // The lead line lasts 0.5 + 0.5 + 1 = 2 beats and is played twice; the hit line lasts 1 + 1 +
    // 2 = 4, so both voices fill the same four beats.
    ASSERT_EQ(run("tempo 120\nrate 22050\nvoice lead triangle gain=0.4\n"
                  "voice hit kick\n"
                  "lead x2: C4/0.5 E4/0.5 G4+C5/1   # a short tune\n"
                  "hit: x/1 r/1 x/2\n",
                  err),
              0)
        << err;
    const Decoded d = decode(dir / "t.ogg");
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.rate, 22050);
    // Four beats at 120: two seconds, wrapped to exactly that length.
    EXPECT_NEAR(static_cast<double>(d.samples.size()) / 22050.0, 2.0, 0.01);
    double sum = 0;
    float peak = 0;
    for (const float s : d.samples) {
        sum += double(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    // With no samples at all this would be 0/0, a NaN, which also fails the comparison.
    EXPECT_GT(std::sqrt(sum / double(d.samples.size())), 0.05) << "not silent";
    EXPECT_LT(peak, 1.0F) << "no clipping";
}

TEST_F(MusicgenTest, ScoreFaultsNameTheFileAndLine) {
    // Lines are counted from 1. The last case has no line number, since its fault lies in the
    // score as a whole.
    const struct {
        const char* score;
        const char* fault;
    } cases[] = {
        {"voice a sine\na: H4\n", "t.score:2: unknown pitch 'H4'"},
        {"voice a sine\nb: C4\n", "t.score:2: unknown voice 'b'"},
        {"voice a wobble\n", "t.score:1: unknown wave 'wobble'"},
        {"tempo fast\n", "t.score:1: tempo must be a number"},
        {"voice a kick\na: C4\n", "t.score:2: voice 'a' takes 'x' or 'r'"},
        {"voice a sine\n", "the score has no notes"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.score, err), 1) << c.score;
        EXPECT_NE(err.find(c.fault), std::string::npos) << err;
    }
}

TEST(MusicgenPitchTest, PitchNamesGiveEqualTemperedFrequencies) {
    EXPECT_DOUBLE_EQ(musicgen::pitchFrequency("A4"), 440.0);
    // C#5 lies four semitones above A4: 440 * 2^(4/12) is about 554.37.
    EXPECT_NEAR(musicgen::pitchFrequency("C#5"), 554.37, 0.01);
    EXPECT_DOUBLE_EQ(musicgen::pitchFrequency("Bb3"), musicgen::pitchFrequency("A#3"));
    // A name without an octave gives 0 instead of a frequency.
    EXPECT_EQ(musicgen::pitchFrequency("A"), 0.0);
}

}  // namespace
