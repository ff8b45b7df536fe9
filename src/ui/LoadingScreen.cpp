/*
 * Puts a full-screen template over the active canvas, fills in its texts and takes it away again.
 * show() is where an overlay gets built: it clears the previous one, instantiates the template and
 * records the result in the state of the current Process, while showWithBlur() and
 * showWithPicture() only pick the template. The text setters look the overlay up through
 * instance(), so they have an effect only after a show() that succeeded.
 */
#include "LoadingScreen.h"

#include <string>

#include "ObjectCreateUtil.h"
#include "SceneControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/input/ElementRef.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

struct LoadingState {
    ElementRef instance;
};

LoadingState& state() {
    return Process::current().state<LoadingState>();
}

// A child that is absent and a child without a Text end in the same error, which is thrown and
// caught here, so callers never see it.
void setText(std::string_view childName, std::string_view text) {
    Element* overlay = LoadingScreen::instance();
    if (overlay == nullptr) {
        return;
    }
    try {
        Element* child = overlay->findIncludingInactive(childName);
        Text* label = child != nullptr ? child->get<Text>() : nullptr;
        if (label == nullptr) {
            throw GameError("The loading screen '" + overlay->name() + "' has no text '" +
                            std::string(childName) + "'");
        }
        label->text = std::string(text);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(
            "Error during setting text " + std::string(text) + "object " + std::string(childName),
            failure);
    }
}

}  // namespace

void LoadingScreen::show(std::string_view templatePath) {
    try {
        // Runs before the canvas lookup, so the old overlay is gone even when no new one can be
        // made.
        hide();
        Element* canvas = SceneControl::getActiveSceneCanvas(false);
        if (canvas == nullptr) {
            return;
        }
        Element& overlay = ObjectCreateUtil::simplePrefabInstantiate(templatePath, canvas, true);
        state().instance.reset(&overlay);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error loading screen showing. ", failure);
    }
}

void LoadingScreen::showWithBlur(std::string_view title, std::string_view description) {
    show(LOADING_TRANSPARENT_PREFAB);
    setTitleText(title);
    setDescrText(description);
}

void LoadingScreen::showWithPicture() {
    show(LOADING_SCREEN_PREFAB);
}

void LoadingScreen::setTitleText(std::string_view text) {
    setText(TITLE_TEXT, text);
}

void LoadingScreen::setDescrText(std::string_view text) {
    setText(DESCR_TEXT, text);
}

void LoadingScreen::hide() {
    LoadingState& s = state();
    if (Element* overlay = s.instance.get()) {
        overlay->destroy();
    }
    s.instance.reset();
}

Element* LoadingScreen::instance() {
    Element* overlay = state().instance.get();
    // An overlay already marked destroyed counts as none, even if the reference still yields it.
    return overlay != nullptr && !overlay->isDestroyed() ? overlay : nullptr;
}

}  // namespace inkvale
