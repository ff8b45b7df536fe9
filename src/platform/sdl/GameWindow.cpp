#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/GameError.h"
#include "platform/loop/GameLoop.h"

namespace inkvale {

GameWindow::GameWindow(SceneManager& scenes, FontMetrics& metrics, ImageDecoder& decoder,
                       const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw GameError(std::string("Cannot start SDL's video: ") + SDL_GetError());
    }
    videoStarted_ = true;
    // Sprites and glyph quads are scaled smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
        throw GameError("Cannot open a " + std::to_string(options.width) + "x" +
                        std::to_string(options.height) + " window: " + error);
    }
    if (!options.software) {
        sdlRenderer_.reset(SDL_CreateRenderer(
            window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (sdlRenderer_ == nullptr) {
        // Drawing in software, the window's own framebuffer is all we need. Left to itself
        // SDL would emulate that framebuffer with an OpenGL texture, which loads the GL
        // driver (without a GPU, a whole software rasteriser and its compiler, tens of MiB
        // and a thread per core) only to copy our finished picture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (sdlRenderer_ == nullptr) {
        const std::string error = SDL_GetError();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
        throw GameError("Cannot make a renderer for the window (accelerated or software): " +
                        error);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_.get(), &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0U;
    rendererName_ = info.name != nullptr ? info.name : "unknown";
    renderer_ = std::make_unique<SceneRenderer>(*sdlRenderer_, scenes, metrics, decoder);
    refreshViewport();
}

GameWindow::~GameWindow() {
    detach();
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void GameWindow::setViewportHandler(ViewportHandler handler) {
    onViewport_ = std::move(handler);
    if (onViewport_) {
        onViewport_(viewport_);
    }
}

void GameWindow::refreshViewport() {
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &pixelsWide, &pixelsHigh);
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_.get(), &pointsWide, &pointsHigh);
    const float density =
        pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.0F;
    const CanvasViewport fresh = CanvasViewport::fit(pixelsWide, pixelsHigh, density);
    if (fresh == viewport_) {
        return;
    }
    viewport_ = fresh;
    renderer_->invalidate();
    if (onViewport_) {
        onViewport_(viewport_);
    }
}

void GameWindow::attach(GameLoop& loop) {
    detach();
    loop_ = &loop;
    // Neither the pump nor the drawing needs a frame of its own: input wakes the loop
    // from its idle wait, and the drawing asks for the next frame while something moves.
    frameCallback_ = loop.onFrame([this] { pumpEvents(); }, GameLoop::Wake::OnDemand);
    lateCallback_ = loop.onLateFrame(
        [this] {
            drawIfChanged(loop_->time());
            if (renderer_->isMoving()) {
                loop_->requestFrame();
            }
        },
        GameLoop::Wake::OnDemand);
    loop.setIdleWait([this](std::chrono::nanoseconds until) { waitForEvent(until); });
}

void GameWindow::detach() {
    if (loop_ != nullptr) {
        loop_->remove(frameCallback_);
        loop_->remove(lateCallback_);
        loop_->setIdleWait({});
        loop_ = nullptr;
    }
}

void GameWindow::waitForEvent(std::chrono::nanoseconds until) {
    // The event stays queued for the pump; the frame that follows takes it.
    if (until == std::chrono::nanoseconds::max()) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const std::chrono::nanoseconds left = until - loop_->timeSource().now();
    if (left <= std::chrono::nanoseconds::zero()) {
        return;
    }
    // Whole milliseconds, rounded up so the loop never wakes just before a timer.
    // A day at most: SDL takes an int, and a wait that long is as good as none.
    constexpr std::int64_t DAY_MS = 24LL * 3600LL * 1000LL;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(milliseconds, DAY_MS)));
}

void GameWindow::minimize() {
    SDL_MinimizeWindow(window_.get());
}

void GameWindow::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
            if (loop_ != nullptr) {
                loop_->quit();
            }
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    refreshViewport();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // The window system may have lost what was shown.
                    renderer_->invalidate();
                    break;
                default:
                    break;
            }
        }
        // Focus, quit and the rest matter to input as well.
        if (onEvent_) {
            onEvent_(event);
        }
    }
}

void GameWindow::drawIfChanged(double time) {
    refreshViewport();
    renderer_->update(time);
    if (!renderer_->needsRedraw()) {
        return;
    }
    renderer_->draw();
    SDL_RenderPresent(sdlRenderer_.get());
    ++presents_;
}

}  // namespace inkvale
