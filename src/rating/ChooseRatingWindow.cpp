/*
 * Shows a star window over a given parent and reports the chosen rating through callbacks.
 * requestPlayerToRate creates the window, fills the title and has wire attach a click handler to
 * each button; both handlers ask StarHighlighter for the rating. A missing part becomes an
 * exception, which destroys the unfinished window, is logged and reaches the caller.
 */
#include "rating/ChooseRatingWindow.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/Settings.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "rating/StarHighlighter.h"
#include "ui/ObjectCreateUtil.h"

namespace inkvale {

namespace {

Element& requirePart(const Element& window, std::string_view path) {
    Element* part = SceneManager::findPath(window, path);
    if (part == nullptr) {
        throw GameError("The star window " + std::string(Settings::SET_RATING_PREFAB) + " has no " +
                        std::string(path));
    }
    return *part;
}

// T can't be deduced from the arguments, so callers name it; the last parameter is just wording
// for the error message.
template <class T>
T& requireComponent(const Element& window, std::string_view path, std::string_view what) {
    T* component = requirePart(window, path).get<T>();
    if (component == nullptr) {
        throw GameError("The star window " + std::string(Settings::SET_RATING_PREFAB) + " has no " +
                        std::string(what) + " at " + std::string(path));
    }
    return *component;
}

void wire(Element& window, std::string_view path, ChooseRatingWindow::RatingCallback callback) {
    Button& button = requireComponent<Button>(window, path, "button");
    // Weak: the callback may unload the window's scene, and then there is nothing left to
    // destroy.
    auto shown = std::make_shared<ElementRef>();
    shown->reset(&window);
    button.addClickHandler([shown, callback = std::move(callback)] {
        // Read at the click, since the player chooses a star after the wiring is done.
        const int rating = StarHighlighter::rating();
        if (callback) {
            callback(rating);
        }
        // The callback may also have destroyed the window itself, so it is destroyed here just if
        // it still stands.
        if (Element* still = shown->get(); still != nullptr && !still->isDestroyed()) {
            still->destroy();
        }
    });
}

}  // namespace

void ChooseRatingWindow::requestPlayerToRate(Element* parent, std::string_view title,
                                             RatingCallback onOk, RatingCallback onClose) {
    try {
        // Thrown inside the try so that a missing parent is logged like the other failures before
        // it reaches the caller.
        if (parent == nullptr) {
            throw GameError("Parent is null! For title: " + std::string(title));
        }
        Element& window =
            ObjectCreateUtil::simplePrefabInstantiate(Settings::SET_RATING_PREFAB, parent, true);
        try {
            requireComponent<Text>(window, TITLE_PATH, "text").text = std::string(title);
            wire(window, OK_PATH, std::move(onOk));
            wire(window, CLOSE_PATH, std::move(onClose));
        } catch (...) {
            // A window without its buttons would hold the screen under its shade for good.
            window.destroy();
            // Rethrown so that the outer handler can log it and throw it on.
            throw;
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error in showing set rating panel: " + std::string(failure.what()));
        throw;
    }
}

}  // namespace inkvale
