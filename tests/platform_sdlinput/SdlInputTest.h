/*
 * Gives input tests a small screen and helpers that build SDL events by hand and pass them to the
 * translator, returning whether it handled them. The translator feeds an input system that works
 * on this screen, while a recorder stands in for SDL's text input. Results show up in the click
 * list, the text field, the scroll rect and the recorded calls. Mouse, wheel and finger helpers
 * take window points, which point() derives from canvas coordinates.
 */
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "platform/Process.h"
#include "platform/RecordingLogSink.h"
#include "platform/elements/Button.h"
#include "platform/elements/Canvas.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"
#include "platform/elements/Layout.h"
#include "platform/elements/ScrollRect.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/SdlEventTranslator.h"

namespace inkvale::test {

// Writes down what the translator asks of SDL's text input.
class RecordingTextInput final : public SdlEventTranslator::TextInputHost {
public:
    // Only a reference is kept, so the list has to outlive the translator that owns this recorder.
    explicit RecordingTextInput(std::vector<std::string>& calls) : calls_(calls) {}
    void start() override { calls_.emplace_back("start"); }
    void stop() override { calls_.emplace_back("stop"); }
    void setRect(const CanvasViewport::PixelRect& r) override {
        calls_.push_back("rect " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                         std::to_string(r.width) + " " + std::to_string(r.height));
    }

private:
    std::vector<std::string>& calls_;
};

// One screen in a 540 x 960 window (half scale, no bars), with hand-made SDL events:
// - "Play", a button at canvas (100, 1500) 400 x 200;
// - "Nick", a text field at canvas (100, 1000) 600 x 120;
// - "List", a scroll rect at canvas (100, 100) 800 x 600 over content 2000 tall (1400
//   hidden), at its top.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        screen_.add<Canvas>();
        box(screen_, "Play", 100.0F, 1500.0F, 400.0F, 200.0F).add<Button>().addClickHandler([this] {
            clicks.emplace_back("Play");
        });
        nick = &box(screen_, "Nick", 100.0F, 1000.0F, 600.0F, 120.0F).add<InputField>();
        Element& list = box(screen_, "List", 100.0F, 100.0F, 800.0F, 600.0F);
        scroll = &list.add<ScrollRect>();
        scroll->setContent(&box(list, "Content", 0.0F, 0.0F, 800.0F, 2000.0F));
        translator.setViewport(CanvasViewport::fit(540, 960));
        // Comes last, once all the boxes exist; a test that moves or adds one afterwards has to
        // call it again.
        layout();
    }

    static Element& box(Element& parent, const std::string& name, float x, float y, float width,
                        float height) {
        Element& element = parent.addChild(name);
        RectTransform& t = element.editRectTransform();
        // Both anchors sit in the parent's lower left corner, so the offsets are plain coordinates
        // with y up: "Play" runs from (100, 1500) to (500, 1700).
        t.setAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
        t.setOffsetMin({x, y});
        t.setOffsetMax({x + width, y + height});
        return element;
    }

    void layout() { Layout::run(screen_); }

    // The window point (points, y down) over a canvas point.
    [[nodiscard]] Vec2 point(float canvasX, float canvasY) const {
        const CanvasViewport& v = translator.viewport();
        // The middle of "Play", canvas (300, 1600), comes out at (150, 160): 300 * 0.5 and (1920 -
        // 1600) * 0.5.
        const Vec2 output = v.toOutput({canvasX, canvasY});
        return {output.x / v.pixelsPerPoint, output.y / v.pixelsPerPoint};
    }

    static SDL_Event of(Uint32 type) {
        SDL_Event event;
        // SDL_Event is a union, so clearing all of it makes every field a helper leaves alone read
        // as zero.
        std::memset(&event, 0, sizeof event);
        event.type = type;
        return event;
    }

    bool mouseButton(Uint32 type, Vec2 at, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event = of(type);
        event.button.which = which;
        event.button.button = button;
        // Mouse positions in SDL events are whole numbers, so a fraction is dropped: 150.5 becomes
        // 150.
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        return translator.handle(event);
    }

    bool mouseMotion(Vec2 at, Uint32 which = 0) {
        SDL_Event event = of(SDL_MOUSEMOTION);
        event.motion.which = which;
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
        return translator.handle(event);
    }

    // A finger at a window point, given to SDL as fractions of the window.
    bool finger(Uint32 type, Vec2 at, SDL_TouchID touch = 7, SDL_FingerID id = 0) {
        const CanvasViewport& v = translator.viewport();
        SDL_Event event = of(type);
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = id;
        // The viewport must not be empty here, since its size in points is the divisor: x = 135 in
        // the 540 wide window gives 0.25.
        event.tfinger.x = at.x / v.windowPointsWidth();
        event.tfinger.y = at.y / v.windowPointsHeight();
        return translator.handle(event);
    }

    // A mouse click on a canvas point.
    void click(float canvasX, float canvasY) {
        mouseButton(SDL_MOUSEBUTTONDOWN, point(canvasX, canvasY));
        mouseButton(SDL_MOUSEBUTTONUP, point(canvasX, canvasY));
    }

    bool key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event = of(SDL_KEYDOWN);
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        return translator.handle(event);
    }

    bool text(const std::string& utf8) {
        SDL_Event event = of(SDL_TEXTINPUT);
        // Copies at most one byte less than the buffer holds; the cleared event supplies the final
        // zero. Longer text is cut by bytes, not by characters.
        std::strncpy(static_cast<char*>(event.text.text), utf8.c_str(),
                     SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        return translator.handle(event);
    }

    bool editing(const std::string& utf8) {
        SDL_Event event = of(SDL_TEXTEDITING);
        std::strncpy(static_cast<char*>(event.edit.text), utf8.c_str(),
                     SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1);
        return translator.handle(event);
    }

    bool wheel(Vec2 at, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event = of(SDL_MOUSEWHEEL);
        event.wheel.preciseY = preciseY;
        // The whole-number field drops the fraction, so a wheel step of 0.5 arrives as y = 0 and
        // only preciseY carries it.
        event.wheel.y = static_cast<Sint32>(preciseY);
        event.wheel.direction = direction;
        event.wheel.mouseX = static_cast<Sint32>(at.x);
        event.wheel.mouseY = static_cast<Sint32>(at.y);
        return translator.handle(event);
    }

    bool window(Uint8 change) {
        SDL_Event event = of(SDL_WINDOWEVENT);
        event.window.event = change;
        return translator.handle(event);
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    Process process;
    RecordingLogSink log;
    Element screen_{"Screen"};
    // Set in the constructor; both point into the element tree under screen_.
    InputField* nick = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> textInputCalls;
    InputSystem input{[this] { return std::vector<Element*>{&screen_}; }};
    // Declared last because it is built from the input system, the log and the list of calls, and
    // so is destroyed before them.
    SdlEventTranslator translator{input, log, std::make_unique<RecordingTextInput>(textInputCalls)};
};

}  // namespace inkvale::test
