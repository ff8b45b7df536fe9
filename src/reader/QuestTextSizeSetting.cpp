/*
 * Applies the stored size of the story text when the scene starts, then changes it from two
 * buttons. setUp finds the text, the reader and the buttons and attaches the handlers; each click
 * or long press works out a new size and passes it to changeSize, the one place that sets, stores
 * and shows a change made by the player. The label's own fontSize serves as the current size, so
 * no second copy has to be kept in step.
 */
#include "QuestTextSizeSetting.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "persistence/PrefsControl.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/log/SimpleLogger.h"
#include "platform/scenes/SceneManager.h"
#include "ui/ErrorUtil.h"

namespace inkvale {

namespace {

// Gives null for a missing element, so setUp needs just one check for each button.
Button* buttonNamed(std::string_view name) {
    Element* element = SceneManager::current().find(name);
    return element == nullptr ? nullptr : element->get<Button>();
}

}  // namespace

void QuestTextSizeSetting::start() {
    try {
        setUp();
    } catch (const std::exception& failure) {
        // The failure ends here, so an incomplete layout costs the player the size buttons but
        // does not stop the scene's start.
        SimpleLogger::Error("Error during setting text size.", failure);
    }
}

void QuestTextSizeSetting::setUp() {
    mqr_ = QuestReaderControls::find();
    Element* description = SceneManager::current().find("Description Text");
    ErrorUtil::isNotNull(description, "Description Text not found");
    descriptionText_ = description->get<Text>();
    ErrorUtil::isNotNull(descriptionText_, "Description Text has no label");

    int size = PrefsControl::getPlayerPrefInt(PrefsEnum::TEXT_SIZE);
    // A stored number below 30 is replaced by 45 and written back. One above 60 is used as it is:
    // the increase button then does nothing, and decrease steps down from it.
    if (size < MIN_TEXT_SIZE) {
        size = DEFAULT_TEXT_SIZE;
        PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, static_cast<std::int32_t>(size));
    }
    descriptionText_->fontSize = size;
    // The size label is optional: without it sizeValue_ stays null and showSize does nothing.
    if (Element* value = SceneManager::current().find(SIZE_VALUE); value != nullptr) {
        sizeValue_ = value->get<Text>();
    }
    showSize();

    // Both buttons are checked before any handler is attached, so a layout with only one of them
    // gets no half-working pair.
    Button* increase = buttonNamed(INCREASE_BUTTON);
    ErrorUtil::isNotNull(increase, std::string(INCREASE_BUTTON) + " not found");
    Button* decrease = buttonNamed(DECREASE_BUTTON);
    ErrorUtil::isNotNull(decrease, std::string(DECREASE_BUTTON) + " not found");
    // The handlers hold a bare this, so this object must live as long as the buttons can call
    // them.
    increase->addClickHandler([this] { fontSizeIncreased(); });
    decrease->addClickHandler([this] { fontSizeDecreased(); });
    increase->addLongPressHandler([this] { fontSizeReset(); });
    decrease->addLongPressHandler([this] { fontSizeReset(); });
}

void QuestTextSizeSetting::fontSizeReset() {
    try {
        ErrorUtil::isNotNull(descriptionText_, "Description Text not found");
        // At 45 already, a long press neither stores anything nor has the pages laid out again.
        if (descriptionText_->fontSize != DEFAULT_TEXT_SIZE) {
            changeSize(DEFAULT_TEXT_SIZE);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during resetting text size.", failure);
    }
}

void QuestTextSizeSetting::showSize() {
    if (sizeValue_ != nullptr && descriptionText_ != nullptr) {
        sizeValue_->text = std::to_string(descriptionText_->fontSize);
    }
}

void QuestTextSizeSetting::fontSizeIncreased() {
    try {
        ErrorUtil::isNotNull(descriptionText_, "Description Text not found");
        // A step from an odd size stops at the limit instead of passing it (45, the
        // default, is odd).
        if (descriptionText_->fontSize < MAX_TEXT_SIZE) {
            changeSize(std::min(descriptionText_->fontSize + TEXT_CHANGE_VELOCITY, MAX_TEXT_SIZE));
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during increasing text.", failure);
    }
}

void QuestTextSizeSetting::fontSizeDecreased() {
    try {
        ErrorUtil::isNotNull(descriptionText_, "Description Text not found");
        if (descriptionText_->fontSize > MIN_TEXT_SIZE) {
            // From 31 a step would give 29, so max returns 30.
            changeSize(std::max(descriptionText_->fontSize - TEXT_CHANGE_VELOCITY, MIN_TEXT_SIZE));
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during decrease text.", failure);
    }
}

// Callers check descriptionText_ first. The label gets its size before the other steps because
// showSize reads it back from there and the reader's pages depend on it.
void QuestTextSizeSetting::changeSize(int size) {
    descriptionText_->fontSize = size;
    PrefsControl::savePlayerPref(PrefsEnum::TEXT_SIZE, static_cast<std::int32_t>(size));
    showSize();
    if (mqr_ != nullptr) {
        mqr_->refreshPageButtons();
    }
}

}  // namespace inkvale
