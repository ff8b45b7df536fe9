#pragma once

#include <memory>
#include <string>

#include <SDL_events.h>
#include <SDL_touch.h>

#include "platform/sdl/CanvasViewport.h"

namespace inkvale {

class InputField;
class InputSystem;
class LogSink;

// Turns the window's SDL events into the engine's input model:
// - The left mouse button and the first finger on a touch screen are the one pointer
//   (down, move, up in canvas space through the viewport). The mouse events SDL makes up
//   from touches are dropped, and so are the touches it makes up from the mouse, so one tap
//   is one click. A second finger is ignored until the first is lifted.
// - The wheel scrolls what is under the mouse, by SDL's precise amount when it has one;
//   a flipped (natural) wheel is turned back.
// - Typed and composed text goes to the focused field. While an input method is composing,
//   the composition is kept here (composition()) for drawing after the field's text, and
//   Backspace and Enter belong to the input method. Text input (and with it the on-screen
//   keyboard where SDL has one) is on only while a field has the focus, with its input rect
//   at the field.
// - Escape and the Android back key (SDLK_AC_BACK) press the back key.
// - Window focus, the app going to the background and back, and quitting go to AppFocus.
class SdlEventTranslator {
public:
    // SDL's text input, behind an interface so tests can watch it without a window.
    class TextInputHost {
    public:
        virtual ~TextInputHost() = default;
        // SDL_StartTextInput: text events on, and the on-screen keyboard shown where the
        // platform has one.
        virtual void start() = 0;
        virtual void stop() = 0;
        // Where the edited text is, in window points, so candidate lists appear next to it.
        virtual void setRect(const CanvasViewport::PixelRect& windowRect) = 0;
    };

    // The host that calls SDL; needs the video subsystem.
    static std::unique_ptr<TextInputHost> systemTextInput();

    // Stops text input until a field is focused (SDL starts it on desktop by itself). The
    // input system and the log must outlive the translator.
    SdlEventTranslator(InputSystem& input, LogSink& log,
                       std::unique_ptr<TextInputHost> textInput = systemTextInput());
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    // The window's placement of the canvas; the window layer sets it at start and whenever
    // the window's size or output size changes.
    void setViewport(const CanvasViewport& viewport) { viewport_ = viewport; }
    [[nodiscard]] const CanvasViewport& viewport() const { return viewport_; }

    // Acts on one event. True when the game used it.
    bool handle(const SDL_Event& event);

    // Turns text input on or off as the focused field changes, and keeps the input rect at
    // the field. handle() does it after every event; the window layer also calls it once
    // per frame after layout, because game code may focus a field or move it.
    void syncTextInput();

    // The input method's text not yet committed (empty when not composing).
    [[nodiscard]] const std::string& composition() const { return composition_; }
    // The composing field, or null.
    [[nodiscard]] InputField* compositionField() const;

    // SDL_QUIT came (the window was closed).
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

private:
    bool handleMouseButton(const SDL_MouseButtonEvent& button);
    bool handleMouseMotion(const SDL_MouseMotionEvent& motion);
    bool handleFinger(const SDL_TouchFingerEvent& finger);
    bool handleWheel(const SDL_MouseWheelEvent& wheel);
    bool handleKey(const SDL_KeyboardEvent& key);
    bool handleText(const char* text);
    bool handleWindow(const SDL_WindowEvent& window);
    [[nodiscard]] Vec2 fingerPosition(const SDL_TouchFingerEvent& finger) const;

    InputSystem& input_;
    LogSink& log_;
    std::unique_ptr<TextInputHost> textInput_;
    CanvasViewport viewport_;

    // Which device holds the pointer.
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;

    // The field text input was started for (compared, never followed: it may be freed),
    // and the rect last given to the host.
    InputField* textField_ = nullptr;
    CanvasViewport::PixelRect textRect_;
    bool textInputOn_ = false;
    std::string composition_;

    bool quitRequested_ = false;
};

}  // namespace inkvale
