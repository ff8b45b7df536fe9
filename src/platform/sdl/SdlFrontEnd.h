#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace inkvale {

class EngineHost;
class FontMetrics;
class GameWindow;
class LogSink;
class MinimizableWindow;

// The game in a window, for app/: the engine host's scenes drawn in a GameWindow, SDL's
// events turned into the host's input (SdlEventTranslator), on the host's loop. app/ needs
// no SDL header to use it.
class SdlFrontEnd {
public:
    struct Options {
        // Window size in points.
        int width = 540;
        int height = 960;
        // The software renderer even where an accelerated one exists.
        bool software = false;
        std::string title = "Inkvale";
        // Where large rasterised SVGs are kept between runs (RasterCacheDecoder); empty:
        // rasterised every time.
        std::filesystem::path rasterCache;
    };

    // Whether a window can be shown here: SDL's video starts with a driver that draws on a
    // screen. False on a machine without a display (SDL falls back to its offscreen or
    // dummy driver), unless SDL_VIDEODRIVER asks for that driver by name.
    static bool hasDisplay();

    // Opens the window on the host's loop. GameError when SDL cannot open it. All
    // references are observed and must outlive the front end.
    SdlFrontEnd(EngineHost& host, FontMetrics& metrics, LogSink& log, const Options& options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Runs the loop until the window is closed (or the game quits the loop).
    void run();

    [[nodiscard]] GameWindow& window();
    // The same window as what the desktop's AppLifecycle minimises (WindowAppLifecycle).
    [[nodiscard]] MinimizableWindow& minimizableWindow();
    // SDL's name of the renderer in use ("opengl", "software" ...).
    [[nodiscard]] const std::string& rendererName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace inkvale
