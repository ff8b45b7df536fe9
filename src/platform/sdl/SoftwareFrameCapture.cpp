/*
 * Draws scenes into a memory surface through an SDL software renderer, from which frames are saved
 * as PNG or read pixel by pixel. render() brings the SceneRenderer up to the loop's time, draws,
 * and flushes; capture() does this itself, while pixel() reads whatever the last render left.
 * Attaching only registers an update for each late frame, so nothing is drawn until render() is
 * called.
 */
#include "platform/sdl/SoftwareFrameCapture.h"

#include <cstring>
#include <string>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/GameError.h"
#include "platform/loop/GameLoop.h"
#include "platform/sdl/SceneRenderer.h"

namespace inkvale {

struct SoftwareFrameCapture::Impl {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    // The order matters: members are destroyed from the last to the first, so the SceneRenderer
    // goes before the SDL renderer it draws with, and that goes before the surface it draws into.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer;
    std::unique_ptr<SceneRenderer> renderer;
};

SoftwareFrameCapture::SoftwareFrameCapture(SceneManager& scenes, FontMetrics& metrics,
                                           ImageDecoder& decoder, int width, int height)
    : impl_(std::make_unique<Impl>()) {
    impl_->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (impl_->surface == nullptr) {
        throw GameError("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                        " surface for screenshots: " + SDL_GetError());
    }
    impl_->sdlRenderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
    if (impl_->sdlRenderer == nullptr) {
        throw GameError(std::string("Cannot start the software renderer for screenshots: ") +
                        SDL_GetError());
    }
    impl_->renderer =
        std::make_unique<SceneRenderer>(*impl_->sdlRenderer, scenes, metrics, decoder);
}

SoftwareFrameCapture::~SoftwareFrameCapture() {
    // The loop's callback holds this object's pointer, so it must be removed before the members
    // go.
    detach();
}

void SoftwareFrameCapture::attach(GameLoop& loop) {
    // Drops an earlier registration first, so one capture never has two callbacks, on the same
    // loop or on different ones.
    detach();
    loop_ = &loop;
    callback_ = loop.onLateFrame([this] { impl_->renderer->update(loop_->time()); });
}

void SoftwareFrameCapture::detach() {
    // Clearing loop_ makes a repeated detach() harmless and sends render() back to time 0.
    if (loop_ != nullptr) {
        loop_->remove(callback_);
        loop_ = nullptr;
    }
}

void SoftwareFrameCapture::render() {
    // Unattached, the frame shows what the scenes hold now, animations at their start.
    impl_->renderer->update(loop_ != nullptr ? loop_->time() : 0.0);
    impl_->renderer->draw();
    // SDL may queue drawing commands; without the flush the surface could still lack some of them
    // when it is saved or read.
    SDL_RenderFlush(impl_->sdlRenderer.get());
}

void SoftwareFrameCapture::capture(const std::filesystem::path& file) {
    render();
    std::error_code error;
    if (file.has_parent_path()) {
        // The error code keeps this from throwing; if the folder could not be made, saving the
        // file fails next and reports it.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (IMG_SavePNG(impl_->surface.get(), file.string().c_str()) != 0) {
        throw GameError("Cannot write the screenshot " + file.string() + ": " + IMG_GetError());
    }
}

std::uint32_t SoftwareFrameCapture::pixel(int x, int y) const {
    const SDL_Surface& surface = *impl_->surface;
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) {
        throw GameError("Pixel " + std::to_string(x) + "," + std::to_string(y) +
                        " is outside the " + std::to_string(surface.w) + "x" +
                        std::to_string(surface.h) + " frame");
    }
    const auto* row =
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    // The surface is ARGB8888, a packed 32-bit value, so copying four bytes gives 0xAARRGGBB in
    // the machine's own byte order: opaque red reads 0xFFFF0000.
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof(value));
    return value;
}

int SoftwareFrameCapture::width() const {
    return impl_->surface->w;
}

int SoftwareFrameCapture::height() const {
    return impl_->surface->h;
}

SceneRenderer& SoftwareFrameCapture::renderer() {
    return *impl_->renderer;
}

}  // namespace inkvale
