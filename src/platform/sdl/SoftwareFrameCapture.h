#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine/FrameCapture.h"

namespace inkvale {

class FontMetrics;
class GameLoop;
class ImageDecoder;
class SceneManager;
class SceneRenderer;

// Renders the loaded scenes headless, with SDL's software renderer into a surface (1080 x
// 1920 unless told; no window, no video driver), and writes PNG files of it (IMG_SavePNG).
// It keeps one SceneRenderer, so transitions and particles carry on between shots; attached
// to a loop it follows them every frame, so a shot taken mid-animation shows that moment.
class SoftwareFrameCapture final : public FrameCapture {
public:
    // GameError when SDL cannot make the surface or the renderer. The references are
    // observed and must outlive the capture.
    SoftwareFrameCapture(SceneManager& scenes, FontMetrics& metrics, ImageDecoder& decoder,
                         int width = 1080, int height = 1920);
    ~SoftwareFrameCapture() override;
    SoftwareFrameCapture(const SoftwareFrameCapture&) = delete;
    SoftwareFrameCapture& operator=(const SoftwareFrameCapture&) = delete;

    // Follows the loop's frames (SceneRenderer::update at each late frame); detach() or
    // destroy the capture before the loop goes.
    void attach(GameLoop& loop);
    void detach();

    // Draws the frame now (at the last frame time seen) into the surface.
    void render();
    // render() and writes the surface as PNG, making the file's folder when missing.
    // GameError naming the file on failure.
    void capture(const std::filesystem::path& file) override;

    // 0xAARRGGBB of a pixel of the last render (x right, y down from the top-left).
    // GameError outside the frame.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const;
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] SceneRenderer& renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    GameLoop* loop_ = nullptr;
    std::uint64_t callback_ = 0;
};

}  // namespace inkvale
