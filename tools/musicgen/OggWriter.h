#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace musicgen {

class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Mono samples (-1..1) as an OGG Vorbis file at `rate`, variable bitrate at `quality`
// (-0.1 to 1; 0.1 is about 40 kbit/s for mono 22050 Hz). EncodeError when libvorbisenc
// refuses the rate or quality.
std::string encodeOgg(const std::vector<float>& samples, int rate, double quality);

}  // namespace musicgen
