#pragma once

#include <filesystem>

namespace inkvale {

// Writes the frame the loaded scenes show now to an image file. The automation script's
// `screenshot FILE` goes through this, so the engine host needs no drawing code: app/ and
// the tests hand it the SDL implementation (src/platform/sdl), which renders headless.
class FrameCapture {
public:
    FrameCapture() = default;
    virtual ~FrameCapture() = default;
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Renders the current frame and writes it to `file`. Fails with a GameError naming the
    // file when it cannot be written.
    virtual void capture(const std::filesystem::path& file) = 0;
};

}  // namespace inkvale
