#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/elements/Vec2.h"
#include "platform/input/BackKeyStack.h"
#include "platform/input/ElementRef.h"
#include "platform/input/Key.h"

namespace inkvale {

class Element;
class InputField;
class Process;

// Turns pointer, wheel, keyboard and text events into what the screen elements do. The
// window layer feeds it events already converted to canvas space (reference pixels, y up,
// as the layout pass computes rects); it reads the rects of the last layout pass.
//
// Pointer (one pointer: the mouse or the first finger):
// - Down finds the topmost element under the pointer (see Raycaster) and presses its click
//   handler. A press anywhere but on the focused text field ends that field's editing.
// - A click is a down and an up on the same click handler: a Button clicks, a Toggle flips,
//   an InputField takes the focus (every other field loses it). A Slider follows the pointer
//   instead: from the down, through every move, to the up, its value is the pointer's x
//   across the slider's rect.
// - Once the pointer has moved dragThreshold() away from the down, a press that began over a
//   scroll rect (or anything inside one) becomes a drag: the content follows the pointer's
//   vertical movement and the click is off. A press with no scroll rect to drag keeps its
//   click. On release the content keeps the drag's speed and slows down (fling), advanced
//   by update().
// - A press held still on a Button with long-press handlers for Button::LONG_PRESS_SECONDS
//   of update() time long-presses it (while the pointer is still over it and it takes
//   input) and the release then clicks nothing.
// - The wheel moves the scroll rect under the pointer by wheelStep() per notch.
//
// Text goes to the focused InputField (the topmost active, interactable field whose
// `focused` is set, so game code may focus a field itself): typed text is appended within
// the field's character limit, Backspace removes the last character (code point), each
// change runs the value-changed handlers. Editing ends, with the field's end-edit handlers,
// on Enter and whenever the field loses the focus (a press elsewhere, focus()).
//
// The back key (and Escape, its desktop stand-in) goes to the back key stack.
//
// Elements kept across events are held by ElementRef and checked to be still in the trees,
// so the trees may change in any way between events and inside click handlers.
//
// The input system made last in the current Process is the current one until it is
// destroyed; app/ owns it.
class InputSystem {
public:
    // The roots to search, in drawing order (the loaded scenes' canvases; later is on top).
    using RootSource = std::function<std::vector<Element*>()>;

    // The distance a press must move before it drags, in density-independent pixels.
    static constexpr float DRAG_THRESHOLD_DP = 10.0F;
    // Reference pixels one wheel notch scrolls.
    static constexpr float DEFAULT_WHEEL_STEP = 120.0F;
    // The fraction of fling speed left after one second.
    static constexpr float FLING_DECELERATION_RATE = 0.135F;

    // Fails on an empty root source.
    explicit InputSystem(RootSource roots);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current Process's input system; GameError when it has none.
    static InputSystem& current();
    static bool exists();

    // The screen's density (physical pixels per dp, 1 unless set); the drag threshold in
    // reference pixels is DRAG_THRESHOLD_DP times it. Fails unless positive.
    void setDensity(float density);
    [[nodiscard]] float density() const { return density_; }
    [[nodiscard]] float dragThreshold() const {
        return dragThreshold_ > 0.0F ? dragThreshold_ : DRAG_THRESHOLD_DP * density_;
    }
    // A threshold in reference pixels that replaces the density's (a screen behaviour
    // tunes it to the display); 0 goes back to the density's. Fails when negative.
    void setDragThreshold(float referencePixels);

    // Fails unless positive.
    void setWheelStep(float referencePixels);
    [[nodiscard]] float wheelStep() const { return wheelStep_; }

    // --- Pointer ----------------------------------------------------------------------
    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerUp(Vec2 position);
    // Positive notches turn the wheel away from the player and show what is above.
    void wheel(Vec2 position, float notches);

    [[nodiscard]] bool isPressed() const { return pressed_; }
    // Where the pointer was last pressed or moved to, in canvas space; for a click
    // handler that needs the point of the tap.
    [[nodiscard]] Vec2 lastPointerPosition() const { return lastPosition_; }
    [[nodiscard]] bool isDragging() const { return dragging_; }
    // The topmost element under the point now (what a down there would hit), or null.
    [[nodiscard]] Element* elementAt(Vec2 position) const;

    // Advances the fling of a released drag by a frame of `deltaSeconds`, and while a drag
    // lasts measures its speed. app/ calls it once per frame, after the frame's events.
    void update(double deltaSeconds);
    // Reference pixels per second the dragged or flung content moves up (negative: down).
    [[nodiscard]] float scrollVelocity() const { return velocity_; }

    // --- Keys and text ----------------------------------------------------------------
    // Back and Escape press the back key; Enter and Backspace edit the focused field.
    void keyDown(Key key);
    // UTF-8 text typed or composed; line breaks are dropped (fields hold one line). Fails on
    // text that is not UTF-8, naming its bytes.
    void textInput(std::string_view utf8);
    // The field text goes to, or null.
    [[nodiscard]] InputField* focusedField() const;
    // Gives the focus to a field (null: to none); every other field loses it, and a field
    // that had it ends its editing (its end-edit handlers run after the focus has moved).
    void focus(InputField* field);

    // --- Back key ---------------------------------------------------------------------
    [[nodiscard]] BackKeyStack& backKey() { return backKey_; }
    // Presses the back key; true when a handler handled it.
    bool pressBack() { return backKey_.press(); }

private:
    [[nodiscard]] std::vector<Element*> roots() const;
    // The element when it is still in one of the trees and neither it nor an ancestor is
    // destroyed; else null.
    [[nodiscard]] Element* live(const ElementRef& ref) const;
    void releasePress();
    void dragBy(Element& scroll, float dy);
    void setSliderFromPointer(Element& element, float x) const;
    void startDragIfFar(Element& scroll, Vec2 position);
    void advanceLongPress(double deltaSeconds);

    RootSource roots_;
    Process* process_;
    InputSystem* previous_;

    float density_ = 1.0F;
    float wheelStep_ = DEFAULT_WHEEL_STEP;
    float dragThreshold_ = 0.0F;

    bool pressed_ = false;
    bool dragging_ = false;
    // The press's click handler (null: none), and whether the click is still possible.
    ElementRef pressHandler_;
    bool clickPossible_ = false;
    // How long the press has been held, for a long press (once per press).
    double heldSeconds_ = 0.0;
    bool longPressed_ = false;
    // The scroll rect a drag of this press would move (null: none).
    ElementRef pressScroll_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;

    // Fling state: the content's speed, the movement since the last update while dragging,
    // and the element whose scroll rect is flung.
    float velocity_ = 0.0F;
    float dragSinceUpdate_ = 0.0F;
    ElementRef flung_;

    BackKeyStack backKey_;
};

}  // namespace inkvale
