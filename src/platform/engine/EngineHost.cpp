/*
 * Runs the game by script: elements are looked up by name, path or label, input is sent at their
 * centres, frames are run and the result is read back. An action on a named element goes through
 * require, and a tap or hold then through press, which asks the input system what lies at that
 * point before touching it. The frames that follow are what move the game on. The scene manager
 * and behaviour registry are the current ones, held by plain pointer, while the time source, loop
 * and input system belong to the host. Requests that cannot be met are thrown as GameError.
 */
#include "EngineHost.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>
#include <thread>
#include <utility>

#include "FrameCapture.h"
#include "OutstandingRequests.h"
#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Camera.h"
#include "platform/elements/InputField.h"
#include "platform/elements/Layout.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/loop/RealTimeSource.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/Scene.h"

namespace inkvale {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Walks up the parent links from `element`, so an element counts as its own ancestor and a null
// `element` gives false.
bool isAncestorOrSelf(const Element& ancestor, const Element* element) {
    for (const Element* at = element; at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// Builds the path from the leaf upwards by putting each parent's name in front: "Title", then
// "Panel/Title", then "CanvasMain/Panel/Title". The result has the form that find accepts.
std::string pathOf(const Element& element) {
    std::string path = element.name();
    for (const Element* at = element.parent(); at != nullptr; at = at->parent()) {
        path.insert(0, at->name() + "/");
    }
    return path;
}

// Depth first over the active elements below (and including) an active element.
void forEachActive(Element& element, const std::function<bool(Element&)>& visit) {
    // An inactive or destroyed element hides its whole subtree, so nothing below it is visited
    // either.
    if (!element.activeSelf() || element.isDestroyed()) {
        return;
    }
    // False from `visit` skips only what is below this element; its siblings are still visited. A
    // search that wants to stop altogether must keep returning false once it has its match.
    if (!visit(element)) {
        return;
    }
    element.forEachChild([&visit](Element& child) { forEachActive(child, visit); });
}

// Looks at the button's own Text, then at its direct children only; shownText goes deeper. The
// pointer leads into the Text component, so it must not be kept past that component's life. Null
// means no Text was found, which differs from a Text holding an empty string.
const std::string* labelOf(const Element& button) {
    if (const Text* text = button.get<Text>(); text != nullptr) {
        return &text->text;
    }
    const std::string* found = nullptr;
    button.forEachChild([&found](const Element& child) {
        // The walk over the children cannot be cut short from here, so the test on `found` makes
        // the first match win.
        if (found == nullptr && child.activeSelf() && !child.isDestroyed()) {
            if (const Text* text = child.get<Text>(); text != nullptr) {
                found = &text->text;
            }
        }
    });
    return found;
}

// Writes one line for the element and then recurses into its children one level deeper. At depth 1
// a button with its own text comes out as two spaces, then: PlayButton "Play" [button]. Inactive
// elements are left out together with everything below them.
void dumpElement(const Element& element, int depth, std::ostringstream& out) {
    if (!element.activeSelf() || element.isDestroyed()) {
        return;
    }
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << element.name();
    if (const Text* text = element.get<Text>(); text != nullptr) {
        out << ' ' << inQuotes(text->text);
    }
    // A disabled Button gets no mark at all, while an enabled one that refuses input is marked as
    // not interactable. Toggle, InputField and Slider are likewise listed only when enabled.
    if (const Button* button = element.get<Button>(); button != nullptr && button->enabled()) {
        out << (button->isInteractable() ? " [button]" : " [button, not interactable]");
    }
    if (const Toggle* toggle = element.get<Toggle>(); toggle != nullptr && toggle->enabled()) {
        out << " [toggle " << (toggle->isOn() ? "on" : "off")
            << (toggle->interactable ? "" : ", not interactable") << ']';
    }
    if (const InputField* field = element.get<InputField>(); field != nullptr && field->enabled()) {
        out << " [input " << inQuotes(field->text);
        // The placeholder is printed only while the field is empty, so it cannot be mistaken for
        // typed text.
        if (field->text.empty() && !field->placeholder.empty()) {
            out << ", placeholder " << inQuotes(field->placeholder);
        }
        out << (field->focused ? ", focused" : "")
            << (field->interactable ? "" : ", not interactable") << ']';
    }
    if (const Slider* slider = element.get<Slider>(); slider != nullptr && slider->enabled()) {
        out << " [slider " << slider->value() << ']';
    }
    if (const Animator* animator = element.get<Animator>(); animator != nullptr) {
        out << " [animator";
        for (const Animator::Parameter& parameter : animator->parameters()) {
            out << ' ' << parameter.name << '=' << (parameter.value ? "true" : "false");
        }
        out << ']';
    }
    if (const Camera* camera = element.get<Camera>(); camera != nullptr) {
        out << (camera->isActive() ? " [camera]" : " [camera off]");
    }
    out << '\n';
    element.forEachChild(
        [depth, &out](const Element& child) { dumpElement(child, depth + 1, out); });
}

}  // namespace

// The loop is built on *time_, so the time source must exist first. The content files are bound to
// the resources and scenes before anything can be loaded, and the destructor undoes these
// bindings.
EngineHost::EngineHost(std::filesystem::path contentFolder, Clock clock)
    : files_(std::move(contentFolder)),
      scenes_(&SceneManager::current()),
      behaviours_(&BehaviourRegistry::current()) {
    if (clock == Clock::Virtual) {
        auto source = std::make_unique<VirtualTimeSource>();
        // The plain pointer is taken before the move, which leaves `source` empty. It stays null
        // on real time, and shiftClock tells the two clocks apart by it.
        virtual_ = source.get();
        time_ = std::move(source);
    } else {
        time_ = std::make_unique<RealTimeSource>();
    }
    loop_ = std::make_unique<GameLoop>(*time_);
    Resources::current().bind(files_);
    scenes_->bind(files_);
    input_ = std::make_unique<InputSystem>([this] { return inputRoots(); });
    // Input first, so a frame's behaviours see the fling of this frame; the scene manager's
    // late frame lays the scenes out after them.
    inputUpdate_ = loop_->onFrame([this] { input_->update(loop_->deltaTime()); });
    scenes_->attach(*loop_);
}

// Scenes go first, while the loop, the input system and the content files are all still there for
// behaviours that use them as they shut down. Only then are the links between these parts undone.
EngineHost::~EngineHost() {
    try {
        for (const std::string& name : scenes_->loadedSceneNames()) {
            scenes_->unloadScene(name);
        }
    } catch (const std::exception&) {
        // The host is going: a behaviour failing in onDestroy has nobody left to tell.
    }
    scenes_->detach();
    scenes_->unbind();
    // The callback uses input_, so it has to leave the loop before input_ is reset below.
    loop_->remove(inputUpdate_);
    // An id of 0 means useFontMetrics was never called and there is no callback to remove.
    if (textUpdate_ != 0) {
        loop_->remove(textUpdate_);
    }
    input_.reset();
    Resources::current().unbind();
}

// May be called again with other metrics: the pass is replaced, but the late-frame callback is
// registered once. That callback reaches the pass through layOut, so it picks up the new one by
// itself.
void EngineHost::useFontMetrics(FontMetrics& metrics) {
    textPass_ = std::make_unique<TextLayoutPass>(metrics);
    if (textUpdate_ == 0) {
        // Registered after the scene manager's late frame, so labels are laid out in the
        // rects of this frame's element layout.
        textUpdate_ = loop_->onLateFrame([this] { layOut(); });
    }
    // Page counts and fitted sizes can be read right after this call, without running a frame.
    layOut();
}

void EngineHost::layOut() {
    scenes_->forEachScene([this](Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            Element& root = scene.root(i);
            // With font metrics the text pass is given the root in place of the plain element
            // layout; without them only the elements are laid out.
            if (textPass_ != nullptr) {
                textPass_->run(root);
            } else {
                Layout::run(root);
            }
        }
    });
}

void EngineHost::screenshot(const std::filesystem::path& file) {
    // The capture is optional and set from outside, so its absence is reported as an error that
    // names the file asked for.
    if (capture_ == nullptr) {
        throw GameError("Cannot write the screenshot " + file.string() +
                        ": this run has no frame capture (it needs the SDL front end)");
    }
    capture_->capture(file);
}

bool EngineHost::isHidden(const Scene& scene) {
    return !scene.isDrawn();
}

// Builds a new list at each call, and the input system asks through a callback, so scenes loaded,
// unloaded or hidden since the last call are taken into account. The pointers are for immediate
// use, since unloading a scene ends the life of its elements.
std::vector<Element*> EngineHost::inputRoots() const {
    std::vector<Element*> roots;
    scenes_->forEachScene([&roots](Scene& scene) {
        if (isHidden(scene)) {
            return;
        }
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            roots.push_back(&scene.root(i));
        }
    });
    return roots;
}

std::string EngineHost::loadedScenesText() const {
    const std::vector<std::string> names = scenes_->loadedSceneNames();
    if (names.empty()) {
        return "no scene is loaded";
    }
    std::string text = "loaded scenes: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    return text;
}

// A path is tried from the scene roots first, then from any element that bears its first part. For
// "Row/Main/Score" the second try finds "Row" by name and walks "Main/Score" below it. In a path,
// includeInactive affects only the lookup of that first part.
Element* EngineHost::find(std::string_view nameOrPath, bool includeInactive) const {
    Element* found = nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        scenes_->forEachScene([&found, nameOrPath](Scene& scene) {
            if (found == nullptr) {
                found = scene.findPath(nameOrPath);
            }
        });
        if (found != nullptr) {
            return found;
        }
        // Not from a scene's root: the first part names an element anywhere (a row made
        // from a template, "Белый меч/MainPart/TextScore"), the rest is the path below it.
        const std::size_t slash = nameOrPath.find('/');
        // The part before the first slash contains no slash itself, so this call takes the name
        // branch and recurses no further.
        const Element* first = find(nameOrPath.substr(0, slash), includeInactive);
        return first != nullptr ? first->findPath(nameOrPath.substr(slash + 1)) : nullptr;
    }
    // Active elements first, so a name shared with a hidden copy reads the one shown.
    found = scenes_->find(nameOrPath);
    if (found != nullptr || !includeInactive) {
        return found;
    }
    // Reached only when no active element has the name. The first scene with a match wins, and
    // later scenes are skipped by the test on `found`.
    scenes_->forEachScene([&found, nameOrPath](Scene& scene) {
        if (found == nullptr) {
            found = scene.findIncludingInactive(nameOrPath);
        }
    });
    return found;
}

Element& EngineHost::require(std::string_view nameOrPath, bool includeInactive) const {
    Element* element = find(nameOrPath, includeInactive);
    if (element == nullptr) {
        std::string what = includeInactive ? "no element " : "no active element ";
        // This second lookup serves the message alone: it tells an element that exists but is
        // inactive from one that is missing.
        if (!includeInactive && find(nameOrPath, true) != nullptr) {
            what = "the element is inactive: ";
        }
        throw GameError(what + inQuotes(nameOrPath) + " (" + loadedScenesText() + ")");
    }
    return *element;
}

// Searches the same roots that input does, so a button in a hidden scene is not found. The
// comparison is exact, with case, spaces and rich-text tags all counting.
Element* EngineHost::findButtonByText(std::string_view label) const {
    Element* found = nullptr;
    for (Element* root : inputRoots()) {
        forEachActive(*root, [&found, label](Element& element) {
            // Once a match is made, each remaining sibling is turned away here, so a later button
            // with the same label cannot replace the first.
            if (found != nullptr) {
                return false;
            }
            const Button* button = element.get<Button>();
            if (button != nullptr && button->enabled()) {
                const std::string* shown = labelOf(element);
                if (shown != nullptr && *shown == label) {
                    found = &element;
                    return false;
                }
            }
            return true;
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

// Makes the same walk as findButtonByText, so a failure message lists the buttons that search
// considered. A button without a label appears under its element name.
std::vector<std::string> EngineHost::buttonLabels() const {
    std::vector<std::string> labels;
    for (Element* root : inputRoots()) {
        forEachActive(*root, [&labels](Element& element) {
            const Button* button = element.get<Button>();
            if (button != nullptr && button->enabled()) {
                const std::string* shown = labelOf(element);
                labels.push_back(shown != nullptr ? inQuotes(*shown)
                                                  : element.name() + " (no text)");
            }
            return true;
        });
    }
    return labels;
}

void EngineHost::loadScene(std::string_view name) {
    scenes_->loadScene(name);
    frames(1);
}

void EngineHost::tap(std::string_view nameOrPath) {
    tap(require(nameOrPath));
}

void EngineHost::tap(Element& element) {
    press(element, 0.0);
}

void EngineHost::hold(std::string_view nameOrPath, double seconds) {
    press(require(nameOrPath, false), seconds);
}

// Shared by tap and hold. All checks come before the pointer goes down, so a refused press changes
// nothing in the input system. After that `element` is not used again, because the frames run here
// may destroy it.
void EngineHost::press(Element& element, double heldSeconds) {
    const std::string path = pathOf(element);
    if (!element.isActiveInHierarchy() || element.isDestroyed()) {
        throw GameError("Cannot tap " + inQuotes(path) + ": it is not active");
    }
    const Rect& rect = element.rect();
    // The centre is copied out of the rect, so the release lands on the same point even if a frame
    // moves the element. A rect at 100,40 that is 80 wide and 20 high gives 140,50.
    const Vec2 centre{rect.x + rect.width / 2.0F, rect.y + rect.height / 2.0F};
    const Element* hit = input_->elementAt(centre);
    // A hit on the element, on something inside it (a button's label) or on a container
    // of it (a tap on a label goes to its button) is a tap on it; anything else covers it.
    if (hit == nullptr) {
        std::ostringstream where;
        where << centre.x << ',' << centre.y;
        throw GameError("Cannot tap " + inQuotes(path) + ": nothing takes a tap at its centre (" +
                        where.str() + "); it may be hidden, not interactable or in a scene " +
                        "whose camera is off");
    }
    // Both directions are needed: the hit may be a label inside the button asked for, or the
    // button around the label asked for. A sibling lying on top is neither, and is reported by its
    // path.
    if (!isAncestorOrSelf(element, hit) && !isAncestorOrSelf(*hit, &element)) {
        throw GameError("Cannot tap " + inQuotes(path) + ": a tap at its centre reaches " +
                        inQuotes(pathOf(*hit)) + " (it is covered, or does not take taps)");
    }
    input_->pointerDown(centre);
    frames(1);
    // A plain tap passes 0 and skips this, so it takes exactly two frames. A hold adds its seconds
    // after the frame of the press.
    if (heldSeconds > 0.0) {
        wait(heldSeconds);
    }
    input_->pointerUp(centre);
    frames(1);
}

void EngineHost::scroll(std::string_view nameOrPath, float notches) {
    Element& element = require(nameOrPath, false);
    const Rect& rect = element.rect();
    // The wheel is given a point, not the element, which serves only to work out where that point
    // is.
    input_->wheel(Vec2{rect.x + rect.width / 2.0F, rect.y + rect.height / 2.0F}, notches);
    frames(1);
}

void EngineHost::tapText(std::string_view label) {
    Element* button = findButtonByText(label);
    if (button == nullptr) {
        std::string shown;
        for (const std::string& each : buttonLabels()) {
            shown += (shown.empty() ? "" : ", ") + each;
        }
        throw GameError("No active button shows " + inQuotes(label) + " (buttons: " +
                        (shown.empty() ? "none" : shown) + "; " + loadedScenesText() + ")");
    }
    // Finding the label is not enough: tap still checks that the button can be reached at its
    // centre.
    tap(*button);
}

void EngineHost::type(std::string_view text) {
    // Checked first because text without a focused field has nowhere to go, and a script should
    // fail at this step.
    if (input_->focusedField() == nullptr) {
        throw GameError("Cannot type " + inQuotes(text) + ": no input field has the focus");
    }
    input_->textInput(text);
    frames(1);
}

void EngineHost::key(Key key) {
    input_->keyDown(key);
    frames(1);
}

bool EngineHost::back() {
    // The answer is kept before the frame runs, so it tells whether the key was taken, whatever
    // that frame does.
    const bool handled = input_->pressBack();
    frames(1);
    return handled;
}

void EngineHost::frames(int count) {
    // Zero is accepted and passed on to the loop; only negative counts are refused.
    if (count < 0) {
        throw GameError("Cannot run " + std::to_string(count) + " frames");
    }
    loop_->runFrames(count);
}

void EngineHost::wait(double seconds) {
    // The finite test is needed as well as the sign test, since NaN compares false with everything
    // and would pass `seconds < 0.0`.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw GameError("Cannot wait " + std::to_string(seconds) + " seconds");
    }
    loop_->advance(seconds);
}

// Alternates short real sleeps with single frames until the count is zero. With 0 seconds it still
// runs one frame, then fails if a request is outstanding.
void EngineHost::settle(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw GameError("Cannot settle for " + std::to_string(seconds) + " seconds");
    }
    const OutstandingRequests* outstanding = OutstandingRequestsBinding::bound();
    if (outstanding == nullptr || !outstanding->count) {
        throw GameError("Nothing counts the outstanding requests: the game has no network bound");
    }
    // Real time: the answers come from sockets, whatever clock the frames run on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // One frame runs before the first count, so requests that this frame sends are waited for too.
    loop_->runFrames(1);
    // The count is kept in the loop's condition so that the error below reports the same number
    // that was tested.
    while (const std::size_t count = outstanding->count()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            std::ostringstream limit;
            // The classic locale keeps the number's form the same everywhere: 2.5 is written
            // "2.5", never with a decimal comma.
            limit.imbue(std::locale::classic());
            limit << seconds;
            throw GameError(std::to_string(count) + " requests still have no answer after " +
                            limit.str() + " seconds");
        }
        // Gives the answers real time to arrive. At 60 frames per second, 60 turns move a virtual
        // clock by a whole second while the sleeps ask for only 0.12 s, so game time can run ahead
        // of real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        loop_->runFrames(1);
        // The binding is read again after each frame because that frame may have changed or
        // removed it. If nothing counts requests any more, there is nothing left to wait for and
        // the call ends normally.
        outstanding = OutstandingRequestsBinding::bound();
        if (outstanding == nullptr || !outstanding->count) {
            return;
        }
    }
}

void EngineHost::shiftClock(double seconds) {
    if (virtual_ == nullptr) {
        throw GameError("The wall clock can only be moved on virtual time");
    }
    if (!std::isfinite(seconds)) {
        throw GameError("Cannot move the wall clock by a non-finite amount");
    }
    virtual_->shiftWallClock(seconds);
}

// Searches depth first and stops at the first Text or InputField, even one whose string is empty.
// Only descendants are tested for being active; the element passed in is read either way. The
// pointer leads into the component and lasts no longer than it does.
const std::string* EngineHost::shownText(const Element& element) {
    if (const Text* text = element.get<Text>(); text != nullptr) {
        return &text->text;
    }
    if (const InputField* field = element.get<InputField>(); field != nullptr) {
        return &field->text;
    }
    const std::string* found = nullptr;
    element.forEachChild([&found](const Element& child) {
        if (found == nullptr && child.activeSelf() && !child.isDestroyed()) {
            found = shownText(child);
        }
    });
    return found;
}

// Returns a copy, which stays valid when later frames change or destroy the element.
std::string EngineHost::text(std::string_view nameOrPath) const {
    const Element& element = require(nameOrPath, true);
    const std::string* shown = shownText(element);
    if (shown == nullptr) {
        throw GameError("Element " + inQuotes(pathOf(element)) +
                        " shows no text (no Text or InputField on it or below it)");
    }
    return *shown;
}

bool EngineHost::isActive(std::string_view nameOrPath) const {
    const Element& element = require(nameOrPath, true);
    return element.isActiveInHierarchy() && !element.isDestroyed();
}

// The first component found decides alone, in the order Button, Toggle, InputField: a disabled
// Button gives false even with a working Toggle beside it. Being inactive in the hierarchy is not
// tested here; isActive answers that.
bool EngineHost::isInteractable(std::string_view nameOrPath) const {
    const Element& element = require(nameOrPath, true);
    if (const Button* button = element.get<Button>(); button != nullptr) {
        return button->enabled() && button->isInteractable();
    }
    if (const Toggle* toggle = element.get<Toggle>(); toggle != nullptr) {
        return toggle->enabled() && toggle->interactable;
    }
    if (const InputField* field = element.get<InputField>(); field != nullptr) {
        return field->enabled() && field->interactable;
    }
    throw GameError("Element " + inQuotes(pathOf(element)) +
                    " has no Button, Toggle or InputField to be interactable");
}

bool EngineHost::animatorFlag(std::string_view nameOrPath, std::string_view parameter) const {
    const Element& element = require(nameOrPath, true);
    const Animator* animator = element.get<Animator>();
    if (animator == nullptr) {
        throw GameError("Element " + inQuotes(pathOf(element)) + " has no Animator");
    }
    return animator->getBool(parameter);
}

// Hidden scenes are included and marked, unlike in inputRoots. Roots start at depth 1, which
// indents them by two spaces under their scene's line.
std::string EngineHost::dump() const {
    std::ostringstream out;
    scenes_->forEachScene([&out](Scene& scene) {
        out << "scene " << scene.name() << (isHidden(scene) ? " (camera off)" : "") << '\n';
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            dumpElement(scene.root(i), 1, out);
        }
    });
    return out.str();
}

}  // namespace inkvale
