#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/MinimizableWindow.h"
#include "platform/sdl/SceneRenderer.h"

namespace inkvale {

class GameLoop;

// The game's window: resizable, portrait, 540 x 960 points unless told, drawn at the
// screen's full density (SDL_WINDOW_ALLOW_HIGHDPI). It draws with SDL's accelerated
// renderer, or the software one when there is none (or when asked). Attached to the loop,
// each frame it takes SDL's events (quit and window changes itself, the rest to the event
// handler: input), and each late frame it lets the scene renderer look at the scenes and
// draws and presents only when something changed.
class GameWindow final : public MinimizableWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Inkvale";
        bool software = false;
    };
    using EventHandler = std::function<void(const SDL_Event&)>;
    using ViewportHandler = std::function<void(const CanvasViewport&)>;

    // Starts SDL's video (paired with its stop), opens the window and its renderer.
    // GameError saying what SDL refused. The references are observed.
    GameWindow(SceneManager& scenes, FontMetrics& metrics, ImageDecoder& decoder,
               const Options& options);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Every event the window does not keep for itself (all but quit and window events).
    void setEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }
    // Told the viewport at once and whenever the window's size or density changes.
    void setViewportHandler(ViewportHandler handler);

    // Registers the event pump (a frame callback) and the drawing (a late-frame callback,
    // after whatever lays the scenes out before it). A closed window quits the loop.
    void attach(GameLoop& loop);
    void detach();

    // Takes the pending events now (attach() does it every frame).
    void pumpEvents();
    // Looks at the scenes and draws and presents when something changed (attach() does it
    // every late frame).
    void drawIfChanged(double time);

    // SDL_MinimizeWindow; the game and its loop keep running behind it.
    void minimize() override;

    [[nodiscard]] SceneRenderer& renderer() { return *renderer_; }
    [[nodiscard]] const CanvasViewport& viewport() const { return viewport_; }
    [[nodiscard]] bool isSoftware() const { return software_; }
    [[nodiscard]] const std::string& rendererName() const { return rendererName_; }
    [[nodiscard]] std::uint64_t presents() const { return presents_; }
    [[nodiscard]] bool closed() const { return closed_; }
    [[nodiscard]] SDL_Window* window() const { return window_.get(); }

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    void refreshViewport();
    // The loop's idle wait: sleeps on SDL's event queue until an event or `until` (the
    // loop's clock).
    void waitForEvent(std::chrono::nanoseconds until);

    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer_;
    std::unique_ptr<SceneRenderer> renderer_;
    bool software_ = false;
    std::string rendererName_;
    CanvasViewport viewport_;
    EventHandler onEvent_;
    ViewportHandler onViewport_;
    GameLoop* loop_ = nullptr;
    std::uint64_t frameCallback_ = 0;
    std::uint64_t lateCallback_ = 0;
    std::uint64_t presents_ = 0;
    bool closed_ = false;
};

}  // namespace inkvale
