#pragma once

#include <string>

#include "platform/resources/AudioClipHandle.h"

namespace inkvale::test {

// Small synthetic clips for the sound tests, made in memory: a sine tone of some length,
// mono, 22050 Hz.
struct ClipMaker {
    // A 16-bit PCM RIFF/WAVE file.
    static std::string wavBytes(double seconds, double frequency = 440.0);
    // An Ogg Vorbis file, encoded with libvorbisenc.
    static std::string oggBytes(double seconds, double frequency = 440.0);

    static AudioClipHandle wav(const std::string& file, double seconds);
    static AudioClipHandle ogg(const std::string& file, double seconds);
};

}  // namespace inkvale::test
