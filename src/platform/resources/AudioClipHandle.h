#pragma once

#include <string>

namespace inkvale {

enum class AudioFormat { Ogg, Wav };

// An audio clip's file as found under the content folder, handed to the sound code that
// decodes and plays it.
struct AudioClipHandle {
    // The file relative to the content folder, spelled as on disk.
    std::string file;
    AudioFormat format = AudioFormat::Ogg;
    std::string bytes;
};

}  // namespace inkvale
