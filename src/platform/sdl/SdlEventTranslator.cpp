/*
 * Routes each SDL event by type to a handler that calls the InputSystem, or reports focus and
 * lifecycle changes to AppFocus. Events that may move the focus then pass through syncTextInput(),
 * which compares the focused field with the remembered one and starts, stops or moves text input.
 * The handlers share two pieces of state: the mouseDown_ and fingerDown_ flags, at most one of
 * them set, and composition_, which decides who gets Backspace and Enter. Positions go through
 * viewport_, so it must be set before pointer or wheel events arrive.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <string_view>
#include <utility>

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_version.h>

#include "platform/AppFocus.h"
#include "platform/GameError.h"
#include "platform/LogSink.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"
#include "platform/input/InputSystem.h"

namespace inkvale {

namespace {

class SystemTextInput final : public SdlEventTranslator::TextInputHost {
public:
    // SDL_StartTextInput also shows the on-screen keyboard where the platform has one
    // (SDL_HasScreenKeyboardSupport), unless the SDL_HINT_ENABLE_SCREEN_KEYBOARD hint is off.
    void start() override { SDL_StartTextInput(); }
    void stop() override { SDL_StopTextInput(); }
    void setRect(const CanvasViewport::PixelRect& windowRect) override {
        SDL_Rect rect{windowRect.x, windowRect.y, windowRect.width, windowRect.height};
        SDL_SetTextInputRect(&rect);
    }
};

// SDL marks the mouse events it makes from touches with this id; the finger events already carry
// the same touch.
bool isSyntheticMouse(Uint32 which) {
    return which == SDL_TOUCH_MOUSEID;
}

}  // namespace

std::unique_ptr<SdlEventTranslator::TextInputHost> SdlEventTranslator::systemTextInput() {
    return std::make_unique<SystemTextInput>();
}

SdlEventTranslator::SdlEventTranslator(InputSystem& input, LogSink& log,
                                       std::unique_ptr<TextInputHost> textInput)
    : input_(input), log_(log), textInput_(std::move(textInput)) {
    // Checks the member, because the parameter was emptied by the move above.
    if (textInput_ == nullptr) {
        throw GameError("The SDL event translator needs a text input host, got none");
    }
    // Brings the host in line with textInputOn_, which starts false; syncTextInput() would not
    // call stop() in that state.
    textInput_->stop();
}

SdlEventTranslator::~SdlEventTranslator() = default;

// A case that breaks goes on to syncTextInput(), since a press, a key or typed text may change the
// focused field; a case that returns skips it.
bool SdlEventTranslator::handle(const SDL_Event& event) {
    bool used = false;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            used = handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            // Motion does not change the focus: no text input sync for it.
            return handleMouseMotion(event.motion);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            used = handleFinger(event.tfinger);
            // A drag leaves early like mouse motion; finger down and up go on to the sync.
            if (event.type == SDL_FINGERMOTION) {
                return used;
            }
            break;
        case SDL_MOUSEWHEEL:
            return handleWheel(event.wheel);
        case SDL_KEYDOWN:
            used = handleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            used = handleText(static_cast<const char*>(event.text.text));
            break;
        case SDL_TEXTEDITING:
            // The whole composition so far comes each time; an empty one ends it. With no
            // field to type into there is nothing to compose for.
            if (!textInputOn_) {
                return false;
            }
            // Replaced, not appended: edits of "n" and then "ni" leave "ni". While it is not
            // empty, handleKey() passes over Backspace and Enter.
            composition_ = static_cast<const char*>(event.edit.text);
            return true;
        case SDL_WINDOWEVENT:
            used = handleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            AppFocus::current().report(AppFocusChange::Paused);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            AppFocus::current().report(AppFocusChange::Resumed);
            return true;
        // Only sets the flag and reports; nothing here stops a loop. The flag is never reset, so
        // quitRequested() stays true.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested_ = true;
            AppFocus::current().report(AppFocusChange::Quitting);
            return true;
        default:
            return false;
    }
    syncTextInput();
    return used;
}

// A held finger blocks the mouse. That cannot swallow the release of a forwarded press, because
// handleFinger() refuses a finger while mouseDown_ is set.
bool SdlEventTranslator::handleMouseButton(const SDL_MouseButtonEvent& button) {
    if (isSyntheticMouse(button.which) || button.button != SDL_BUTTON_LEFT || fingerDown_) {
        return false;
    }
    const Vec2 at =
        viewport_.pointToCanvas(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        // A second press without a release is dropped, so pointerDown() and pointerUp() calls stay
        // paired.
        if (mouseDown_) {
            return false;
        }
        mouseDown_ = true;
        input_.pointerDown(at);
        return true;
    }
    // The press may have been dropped: one made while a finger was down has its release arrive
    // here after the finger lifts, and must not become a lone pointerUp().
    if (!mouseDown_) {
        return false;
    }
    mouseDown_ = false;
    input_.pointerUp(at);
    return true;
}

// Moves count only while the button is held, so hovering never reaches the input system.
bool SdlEventTranslator::handleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (isSyntheticMouse(motion.which) || !mouseDown_) {
        return false;
    }
    input_.pointerMove(
        viewport_.pointToCanvas(static_cast<float>(motion.x), static_cast<float>(motion.y)));
    return true;
}

// Scales to window points first, as mouse positions already are: x 0.5 in a window 540 points wide
// is 270, which the viewport then maps to the canvas.
Vec2 SdlEventTranslator::fingerPosition(const SDL_TouchFingerEvent& finger) const {
    // Finger positions are fractions of the window.
    return viewport_.pointToCanvas(finger.x * viewport_.windowPointsWidth(),
                                   finger.y * viewport_.windowPointsHeight());
}

bool SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& finger) {
    // Touches SDL makes up from the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS) would double the
    // mouse's own press.
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return false;
    }
    if (finger.type == SDL_FINGERDOWN) {
        // One pointer at a time: the first device to press keeps it until its own release.
        if (fingerDown_ || mouseDown_) {
            return false;
        }
        fingerDown_ = true;
        touch_ = finger.touchId;
        finger_ = finger.fingerId;
        input_.pointerDown(fingerPosition(finger));
        return true;
    }
    // Both ids must match those stored at the press, so moving or lifting another finger does not
    // disturb the drag.
    if (!fingerDown_ || finger.touchId != touch_ || finger.fingerId != finger_) {
        return false;
    }
    if (finger.type == SDL_FINGERMOTION) {
        input_.pointerMove(fingerPosition(finger));
        return true;
    }
    // The pointer is freed before the call, so a press that follows is accepted even if
    // pointerUp() throws.
    fingerDown_ = false;
    input_.pointerUp(fingerPosition(finger));
    return true;
}

bool SdlEventTranslator::handleWheel(const SDL_MouseWheelEvent& wheel) {
    if (isSyntheticMouse(wheel.which)) {
        return false;
    }
    // preciseY carries the fractions of a notch that touchpads send; y is whole notches.
    float notches = wheel.preciseY != 0.0F ? wheel.preciseY : static_cast<float>(wheel.y);
    // A purely horizontal scroll ends here, as only the vertical amount is read.
    if (notches == 0.0F) {
        return false;
    }
    // The sign is turned after the amount is chosen, so it covers both sources: a flipped 0.25
    // becomes -0.25.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
#if SDL_VERSION_ATLEAST(2, 26, 0)
    // From SDL 2.26 the event carries the mouse position of the moment it was made.
    const Vec2 at =
        viewport_.pointToCanvas(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
#else
    // Older SDL headers have no position in the event, so the current one is asked for; it may
    // have moved since the event was queued.
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const Vec2 at = viewport_.pointToCanvas(static_cast<float>(x), static_cast<float>(y));
#endif
    input_.wheel(at, notches);
    return true;
}

// Handles only the keys that act as commands; letters come as SDL_TEXTINPUT instead.
bool SdlEventTranslator::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // Holding the key presses back once.
            if (key.repeat != 0) {
                return false;
            }
            input_.keyDown(sym == SDLK_ESCAPE ? Key::Escape : Key::Back);
            return true;
        case SDLK_BACKSPACE:
            // While composing, the input method edits its own composition with it.
            if (!composition_.empty()) {
                return false;
            }
            // Repeats pass here, unlike for the other keys, so holding Backspace goes on deleting.
            input_.keyDown(Key::Backspace);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // A held Enter counts once, and during a composition the key is left to the input
            // method.
            if (!composition_.empty() || key.repeat != 0) {
                return false;
            }
            input_.keyDown(Key::Enter);
            return true;
        default:
            return false;
    }
}

// Committed text ends the composition, so it is cleared first, even when the text is empty or gets
// rejected below.
bool SdlEventTranslator::handleText(const char* text) {
    composition_.clear();
    const std::string_view typed(text);
    if (typed.empty()) {
        return false;
    }
    try {
        input_.textInput(typed);
    } catch (const GameError& error) {
        // A broken byte from an input method costs the player one keystroke, not the game.
        log_.error(std::string("Typed text dropped: ") + error.what());
        return false;
    }
    return true;
}

// Other window events, such as size changes, count as unused here; handle() still syncs text input
// after them.
bool SdlEventTranslator::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            AppFocus::current().report(AppFocusChange::FocusGained);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            AppFocus::current().report(AppFocusChange::FocusLost);
            return true;
        default:
            return false;
    }
}

// Safe to call at any rate: the host is called only when text input must switch or the rect
// differs from the last one given.
void SdlEventTranslator::syncTextInput() {
    InputField* field = input_.focusedField();
    if (field == nullptr) {
        if (textInputOn_) {
            textInput_->stop();
            textInputOn_ = false;
        }
        // Forgotten, so that the next focused field counts as new, even if it is the same one.
        textField_ = nullptr;
        composition_.clear();
        return;
    }
    if (field != textField_) {
        // A new field: whatever was being composed belonged to the old one.
        composition_.clear();
        textField_ = field;
        textRect_ = {};
    }
    // Worked out on each call, so the rect follows a field that layout moved or a viewport that
    // changed.
    const CanvasViewport::PixelRect rect = viewport_.canvasToPoints(field->element().rect());
    // On a fresh start the rect is sent without comparing, since stop() may have come between.
    // When focus goes straight from one field to another, text input stays on and only the rect
    // moves.
    if (!textInputOn_) {
        textInput_->start();
        textInputOn_ = true;
        textInput_->setRect(rect);
        textRect_ = rect;
    } else if (!(rect == textRect_)) {
        textInput_->setRect(rect);
        textRect_ = rect;
    }
}

// Asks the input system for the field instead of returning textField_, which is kept only for
// comparing.
InputField* SdlEventTranslator::compositionField() const {
    return composition_.empty() ? nullptr : input_.focusedField();
}

}  // namespace inkvale
