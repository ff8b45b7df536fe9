/*
 * Turns pointer, wheel, key and text events into actions on elements found in the current root
 * trees. A press is shared state: pointerDown() stores its click handler and scroll target,
 * pointerMove() may turn it into a drag, and pointerUp() clears it and then chooses between fling
 * and click. While a drag lasts, update() measures its speed, and after release it spends that
 * speed as fling. Text focus is a flag on the fields themselves, so focusedField() finds it by
 * walking the trees.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"
#include "platform/elements/ScrollRect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Toggle.h"
#include "platform/input/Raycaster.h"

namespace inkvale {

namespace {

struct CurrentInput {
    InputSystem* input = nullptr;
};

// Calls f(Element&) for the element and every descendant that is not destroyed, topmost
// (last drawn) first; f returns true to stop. Returns whether it stopped.
template <class F>
bool walkTopmostFirst(Element& element, F& f) {
    if (element.isDestroyed()) {
        return false;
    }
    for (std::size_t i = element.childCount(); i > 0; --i) {
        if (walkTopmostFirst(element.child(i - 1), f)) {
            return true;
        }
    }
    return f(element);
}

template <class F>
void walkAll(const std::vector<Element*>& roots, F f) {
    // Walked topmost root first; clang 14 cannot read std::views::reverse here.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (*it != nullptr && walkTopmostFirst(**it, f)) {
            return;
        }
    }
}

// The byte length of the UTF-8 sequence that `lead` starts, or 0 when it starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80U) {
        return 1;
    }
    // C0 and C1 are left out because they could only start overlong forms of one-byte characters;
    // above F4 the code point would pass U+10FFFF.
    if (lead >= 0xC2U && lead <= 0xDFU) {
        return 2;
    }
    if (lead >= 0xE0U && lead <= 0xEFU) {
        return 3;
    }
    if (lead >= 0xF0U && lead <= 0xF4U) {
        return 4;
    }
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        // For E2 82 the lead asks for three bytes but only two exist, so the text fails before the
        // loop reads past the end.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!isContinuation(static_cast<unsigned char>(text[i + k]))) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string hexBytes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(c));
        if (!out.empty()) {
            out += ' ';
        }
        out += buffer;
    }
    return out;
}

}  // namespace

InputSystem::InputSystem(RootSource roots)
    : roots_(std::move(roots)),
      process_(&Process::current()),
      previous_(process_->state<CurrentInput>().input) {
    // Thrown before the slot is written, so a failed construction leaves the earlier system
    // current.
    if (!roots_) {
        throw GameError("The input system needs a source of screen roots, and got an empty one");
    }
    process_->state<CurrentInput>().input = this;
}

InputSystem::~InputSystem() {
    if (Process::exists() && &Process::current() == process_) {
        CurrentInput& slot = process_->state<CurrentInput>();
        if (slot.input == this) {
            slot.input = previous_;
        }
    }
}

InputSystem& InputSystem::current() {
    InputSystem* input = Process::current().state<CurrentInput>().input;
    if (input == nullptr) {
        throw GameError(
            "No input system exists in the current process: create an inkvale::InputSystem");
    }
    return *input;
}

bool InputSystem::exists() {
    return Process::exists() && Process::current().state<CurrentInput>().input != nullptr;
}

void InputSystem::setDensity(float density) {
    // Written as a negated comparison so that NaN is refused too; infinity needs the second test.
    if (!(density > 0.0F) || !std::isfinite(density)) {
        throw GameError("Screen density " + std::to_string(density) +
                        " is not allowed: it must be a positive number");
    }
    density_ = density;
}

void InputSystem::setDragThreshold(float referencePixels) {
    if (!(referencePixels >= 0.0F) || !std::isfinite(referencePixels)) {
        throw GameError("A drag threshold cannot be negative: " + std::to_string(referencePixels));
    }
    dragThreshold_ = referencePixels;
}

void InputSystem::setWheelStep(float referencePixels) {
    if (!(referencePixels > 0.0F) || !std::isfinite(referencePixels)) {
        throw GameError("Wheel step " + std::to_string(referencePixels) +
                        " is not allowed: it must be a positive number of pixels");
    }
    wheelStep_ = referencePixels;
}

std::vector<Element*> InputSystem::roots() const {
    return roots_();
}

// Climbs to the root, giving up at any destroyed ancestor, then looks that root up in a fresh
// list. An element cut off from the trees, or under a root that is no longer listed, is thus
// rejected even though its reference still points at it.
Element* InputSystem::live(const ElementRef& ref) const {
    Element* element = ref.get();
    if (element == nullptr) {
        return nullptr;
    }
    const Element* top = element;
    for (const Element* e = element; e != nullptr; e = e->parent()) {
        if (e->isDestroyed()) {
            return nullptr;
        }
        top = e;
    }
    const std::vector<Element*> list = roots();
    return std::find(list.begin(), list.end(), top) != list.end() ? element : nullptr;
}

Element* InputSystem::elementAt(Vec2 position) const {
    return Raycaster::hit(roots(), position);
}

// --- Pointer ------------------------------------------------------------------------------

void InputSystem::pointerDown(Vec2 position) {
    // A down without an up before it (a lost release) ends the old press without a click.
    releasePress();
    flung_.reset();
    velocity_ = 0.0F;

    Element* hit = elementAt(position);
    Element* handler = hit != nullptr ? Raycaster::clickHandler(*hit) : nullptr;

    InputField* field = handler != nullptr ? handler->get<InputField>() : nullptr;
    if (field == nullptr || !field->focused) {
        focus(nullptr);
    }

    pressed_ = true;
    pressHandler_.reset(handler);
    clickPossible_ = handler != nullptr;
    heldSeconds_ = 0.0;
    longPressed_ = false;
    pressPosition_ = position;
    lastPosition_ = position;
    dragSinceUpdate_ = 0.0F;
    // A slider keeps the pointer for itself; nothing under it scrolls.
    if (handler != nullptr && handler->get<Slider>() != nullptr) {
        setSliderFromPointer(*handler, position.x);
    } else {
        pressScroll_.reset(hit != nullptr ? Raycaster::scrollHandler(*hit) : nullptr);
    }
}

void InputSystem::pointerMove(Vec2 position) {
    if (!pressed_) {
        return;
    }
    Element* handler = live(pressHandler_);
    // A handler that left the trees rules the click out for the rest of the press, but the scroll
    // target can still be dragged.
    if (handler == nullptr) {
        clickPossible_ = false;
    }
    if (handler != nullptr && handler->get<Slider>() != nullptr) {
        setSliderFromPointer(*handler, position.x);
    } else if (Element* scroll = live(pressScroll_); scroll == nullptr) {
        dragging_ = false;
    } else if (dragging_) {
        dragBy(*scroll, position.y - lastPosition_.y);
    } else {
        startDragIfFar(*scroll, position);
    }
    // Updated last, because dragBy() above needs the previous position to get this move's step.
    lastPosition_ = position;
}

// Compares squared lengths. With a threshold of 10, a move of (6, 8) gives 100, which is not below
// 100, so the drag starts. Sideways movement counts as well: (12, 0) starts a drag with dy 0 and
// turns the click off.
void InputSystem::startDragIfFar(Element& scroll, Vec2 position) {
    const float dx = position.x - pressPosition_.x;
    const float dy = position.y - pressPosition_.y;
    const float threshold = dragThreshold();
    if (dx * dx + dy * dy < threshold * threshold) {
        return;
    }
    dragging_ = true;
    clickPossible_ = false;
    // The content catches up with the pointer at once, so it stays under the finger.
    dragBy(scroll, dy);
}

// With a hidden height of 400, a dy of 100 lowers the position by 0.25, for example from 1 to
// 0.75. The sum for update() grows even when the content fits and the position stays.
void InputSystem::dragBy(Element& element, float dy) {
    dragSinceUpdate_ += dy;
    ScrollRect* scroll = element.get<ScrollRect>();
    if (scroll == nullptr || scroll->hiddenHeight() <= 0.0F) {
        return;
    }
    // Moving the content up by the hidden height takes the position from 1 to 0.
    scroll->setVerticalNormalizedPosition(scroll->verticalNormalizedPosition() -
                                          dy / scroll->hiddenHeight());
}

// Maps the pointer's x linearly to the slider's range. With a rect from x 100, 200 wide, and a
// range of 0 to 10, an x of 150 gives the fraction 0.25 and the value 2.5; points beyond either
// edge give the end values.
void InputSystem::setSliderFromPointer(Element& element, float x) const {
    Slider* slider = element.get<Slider>();
    const float width = element.rect().width;
    if (slider == nullptr || !slider->enabled() || width <= 0.0F) {
        return;
    }
    const float fraction = std::clamp((x - element.rect().x) / width, 0.0F, 1.0F);
    slider->setValue(slider->minValue() + fraction * (slider->maxValue() - slider->minValue()));
}

void InputSystem::pointerUp(Vec2 position) {
    if (!pressed_) {
        return;
    }
    Element* handler = live(pressHandler_);
    Element* dragged = dragging_ ? live(pressScroll_) : nullptr;
    const bool clickPossible = clickPossible_ && handler != nullptr;
    // Clears the press only after its handler, scroll target and click flag have been copied, and
    // before the click runs, so a click handler sees isPressed() false.
    releasePress();

    if (handler != nullptr && handler->get<Slider>() != nullptr) {
        setSliderFromPointer(*handler, position.x);
    }
    if (dragged != nullptr) {
        flung_.reset(dragged);
    } else {
        velocity_ = 0.0F;
    }
    if (!clickPossible) {
        return;
    }
    Element* hit = elementAt(position);
    // Handlers are compared, not hit elements, so pressing a button's label and releasing on its
    // icon still clicks. Releasing over another handler does nothing.
    if (hit == nullptr || Raycaster::clickHandler(*hit) != handler) {
        return;
    }
    // A click handler may change the tree in any way: destroying is deferred to the end of
    // the frame, but unloading the handler's scene (a button that ends the quest run and
    // closes the reader) frees it at once. So the handler is held by a weak reference and
    // nothing more is done with it once it is gone.
    ElementRef clicked;
    clicked.reset(handler);
    if (Button* button = handler->get<Button>(); button != nullptr && button->enabled()) {
        button->click();
        if (clicked.get() == nullptr) {
            return;
        }
    }
    if (Toggle* toggle = handler->get<Toggle>(); toggle != nullptr && toggle->enabled()) {
        toggle->toggle();
    }
    if (InputField* field = handler->get<InputField>(); field != nullptr && field->enabled()) {
        focus(field);
    }
}

// Leaves velocity_, heldSeconds_ and longPressed_ alone: pointerUp() still needs the speed for a
// fling, and pointerDown() resets all three for the next press.
void InputSystem::releasePress() {
    pressed_ = false;
    dragging_ = false;
    pressHandler_.reset();
    pressScroll_.reset();
    clickPossible_ = false;
}

void InputSystem::wheel(Vec2 position, float notches) {
    Element* hit = elementAt(position);
    Element* target = hit != nullptr ? Raycaster::scrollHandler(*hit) : nullptr;
    if (target == nullptr) {
        return;
    }
    ScrollRect* scroll = target->get<ScrollRect>();
    if (scroll->hiddenHeight() <= 0.0F) {
        return;
    }
    // The wheel takes over from a fling of the same content; a fling elsewhere runs on.
    if (flung_.get() == target) {
        flung_.reset();
        velocity_ = 0.0F;
    }
    scroll->setVerticalNormalizedPosition(scroll->verticalNormalizedPosition() +
                                          notches * wheelStep_ / scroll->hiddenHeight());
}

void InputSystem::advanceLongPress(double deltaSeconds) {
    if (!pressed_ || longPressed_ || !clickPossible_ || dragging_) {
        return;
    }
    Element* handler = live(pressHandler_);
    Button* button = handler != nullptr ? handler->get<Button>() : nullptr;
    if (button == nullptr || !button->enabled() || button->longPressHandlerCount() == 0) {
        return;
    }
    // Time counts only in frames where the button is live, enabled and has long-press handlers;
    // moves that start no drag do not restart it.
    heldSeconds_ += deltaSeconds;
    if (heldSeconds_ < Button::LONG_PRESS_SECONDS) {
        return;
    }
    // Set before the checks below, so the press gets one try. If the pointer is off the button at
    // that moment there is no long press, but the click stays possible.
    longPressed_ = true;
    Element* under = elementAt(lastPosition_);
    if (under == nullptr || Raycaster::clickHandler(*under) != handler ||
        !Raycaster::isInteractable(*handler)) {
        return;
    }
    // The press is spent: its release clicks nothing.
    clickPossible_ = false;
    button->longPress();
}

void InputSystem::update(double deltaSeconds) {
    if (!(deltaSeconds > 0.0)) {
        return;
    }
    advanceLongPress(deltaSeconds);
    const auto dt = static_cast<float>(deltaSeconds);
    if (dragging_) {
        // The speed follows the drag smoothly, as engines measure it.
        const float measured = dragSinceUpdate_ / dt;
        // Moves the speed part of the way to the measured one. At dt 0.016 the share is 0.16, so
        // 16 pixels in the first frame measure 1000 per second and raise the speed from 0 to 160;
        // frames of 0.1 seconds or more take the measured speed whole.
        velocity_ += (measured - velocity_) * std::min(1.0F, dt * 10.0F);
        // Each frame counts its own movement only, so a pointer held still measures 0 and lets the
        // speed die away before release.
        dragSinceUpdate_ = 0.0F;
        return;
    }
    if (flung_.get() == nullptr) {
        return;
    }
    Element* flung = live(flung_);
    ScrollRect* scroll = flung != nullptr ? flung->get<ScrollRect>() : nullptr;
    // The power makes the slowdown independent of the frame rate: two steps of 0.5 seconds
    // multiply by about 0.367 each, which together is the 0.135 of one full second.
    velocity_ *= std::pow(FLING_DECELERATION_RATE, dt);
    if (scroll == nullptr || !scroll->enabled() || scroll->hiddenHeight() <= 0.0F ||
        std::abs(velocity_) < 1.0F) {
        flung_.reset();
        velocity_ = 0.0F;
        return;
    }
    const float target =
        scroll->verticalNormalizedPosition() - velocity_ * dt / scroll->hiddenHeight();
    scroll->setVerticalNormalizedPosition(target);
    // Reaching an end stops the content there.
    if (target <= 0.0F || target >= 1.0F) {
        flung_.reset();
        velocity_ = 0.0F;
    }
}

// --- Keys and text ------------------------------------------------------------------------

InputField* InputSystem::focusedField() const {
    InputField* result = nullptr;
    auto pick = [&result](Element& element) {
        InputField* field = element.get<InputField>();
        // A focused field that is disabled, inactive or not interactable is passed over, and the
        // walk goes on to look for another below it.
        if (field != nullptr && field->focused && field->enabled() && field->interactable &&
            element.isActiveInHierarchy()) {
            result = field;
            return true;
        }
        return false;
    };
    walkAll(roots(), pick);
    return result;
}

void InputSystem::focus(InputField* field) {
    // Fields that lose the focus end their editing, after the walk and each only while it
    // is still in the trees: an end-edit handler may close the panel that holds the rest.
    std::vector<std::unique_ptr<ElementRef>> leaving;
    auto apply = [field, &leaving](Element& element) {
        if (InputField* each = element.get<InputField>(); each != nullptr) {
            if (each->focused && each != field) {
                // ElementRefAnchor lists references by address, so each one gets its own
                // allocation and stays put when the vector grows.
                leaving.push_back(std::make_unique<ElementRef>());
                leaving.back()->reset(&element);
            }
            each->focused = each == field;
        }
        return false;
    };
    walkAll(roots(), apply);
    if (field != nullptr) {
        // The walk misses a field outside the current trees, so its flag is set here as well.
        field->focused = true;
    }
    // Each reference is checked again on its turn, because an earlier end-edit handler may have
    // removed the element or given its field the focus back; such a field is skipped.
    for (const auto& ref : leaving) {
        if (Element* element = live(*ref)) {
            if (InputField* each = element->get<InputField>();
                each != nullptr && each != field && !each->focused) {
                each->endEdit();
            }
        }
    }
}

void InputSystem::textInput(std::string_view utf8) {
    // Checked first, so malformed text throws even when no field has the focus.
    if (!isUtf8(utf8)) {
        throw GameError("Typed text is not valid UTF-8: bytes " + hexBytes(utf8));
    }
    if (InputField* field = focusedField()) {
        field->type(utf8);
    }
}

void InputSystem::keyDown(Key key) {
    switch (key) {
        case Key::Back:
        case Key::Escape:
            pressBack();
            return;
        case Key::Enter:
            if (InputField* field = focusedField()) {
                field->endEdit();
            }
            return;
        case Key::Backspace:
            if (InputField* field = focusedField()) {
                field->eraseLastCharacter();
            }
            return;
    }
}

}  // namespace inkvale
