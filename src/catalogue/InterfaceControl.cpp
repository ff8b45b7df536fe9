/*
 * Changes the main screen by element name. Small helpers look up an element and its component and
 * do nothing when either is missing; the static methods build on them to switch panels, counters,
 * labels and settings. No state is kept here: it lives in the elements, the stored preferences and
 * GameControl. Volumes travel both ways: loadVolumeSettings pushes given values to the sliders and
 * the sound player, while the two volume handlers store a new value and then apply it. Hooks that
 * other folders bind are tested before they are called.
 */
#include "InterfaceControl.h"

#include <exception>
#include <string>

#include "catalogue/GameControl.h"
#include "catalogue/MainScreenTexts.h"
#include "catalogue/PanelInfo.h"
#include "catalogue/SceneLabels.h"
#include "catalogue/ScreenElements.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Text.h"
#include "platform/elements/Toggle.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "ui/ErrorUtil.h"
#include "ui/MessageControl.h"
#include "ui/ObjectCreateUtil.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

namespace inkvale {

// The panels, the counters and the settings of the main screen.

namespace {

void setActive(std::string_view name, bool active) {
    if (Element* element = ScreenElements::find(name)) {
        element->setActive(active);
    }
}

void setClickable(std::string_view name, bool clickable) {
    if (Element* element = ScreenElements::find(name)) {
        if (auto* button = element->get<Button>()) {
            button->interactable = clickable;
        }
    }
}

// Null means either that the element is missing or that it lacks a T, so callers need one test for
// both. The lookup is repeated on each call, so no pointer has to outlive a scene change.
template <class T>
T* componentOf(std::string_view name) {
    Element* element = ScreenElements::find(name);
    return element != nullptr ? element->get<T>() : nullptr;
}

void setLabel(std::string_view name, std::string text) {
    if (Text* label = componentOf<Text>(name)) {
        label->text = std::move(text);
    }
}

// A panel's open flag; a panel that is not there, or has no such flag, is closed.
bool flagOf(std::string_view name, std::string_view flag) {
    try {
        const Animator* animator = componentOf<Animator>(name);
        return animator != nullptr && animator->getBool(flag);
    } catch (const std::exception& failure) {
        SimpleLogger::Log(LogType::UI_DEBUG, "The open state of " + std::string(name) +
                                                 " could not be read: " + failure.what());
        return false;
    }
}

void click(std::string_view name) {
    if (Button* button = componentOf<Button>(name)) {
        button->click();
    }
}

// The sound player, which holds both volumes.
AudioPlayer& musicControl() {
    // The guard has to run before current(). Its failure leaves as an exception, so the callers
    // keep this call inside a try block.
    ErrorUtil::isNotNull(AudioPlayer::isBound() ? &AudioPlayer::current() : nullptr,
                         "Music control not found!");
    return AudioPlayer::current();
}

// One counter's two looks: the labels shown only without gold, the icon, the gold template
// and the picture's name under STATS_PANEL_IMAGES.
struct CounterLook {
    // The list does not own its strings: the array behind it lasts only for the updateCounterLook
    // call that builds it, so a CounterLook must not be copied and kept.
    std::initializer_list<std::string_view> labels;
    std::string_view icon;
    std::string_view goldPrefab;
    std::string_view picture;
};

void updateCounterLook(const CounterLook& look, bool owned) {
    try {
        for (std::string_view label : look.labels) {
            setActive(label, !owned);
        }
        Element* icon = ScreenElements::find(look.icon);
        // The labels were switched before this return, so a scene that has the counter's text but
        // no icon still hides or shows it.
        if (icon == nullptr) {
            return;
        }
        Image* image = icon->get<Image>();
        // Whatever gold is there from before goes, so switching twice never stacks two.
        ObjectCreateUtil::deleteChildren(*icon);
        if (owned) {
            ObjectCreateUtil::simplePrefabInstantiate(look.goldPrefab, icon, true);
            if (image != nullptr) {
                // The empty sprite doubles as the mark that gold took the picture's place; the
                // normal branch below looks for it.
                image->sprite.clear();
                image->setEnabled(false);
            }
            return;
        }
        // Only an emptied icon gets its picture back, so one that already shows a picture is left
        // alone. For the eye counter the path becomes
        // "Images/Interface/MainScreen/StatsPanel/eye".
        if (image != nullptr && image->sprite.empty()) {
            image->sprite =
                std::string(InterfaceControl::STATS_PANEL_IMAGES) + std::string(look.picture);
            image->setEnabled(true);
        }
    } catch (const std::exception& failure) {
        // A counter's look is never worth more than a line in the log.
        SimpleLogger::Log(LogType::UI_DEBUG, "The look of " + std::string(look.icon) +
                                                 " was not switched: " + failure.what());
    }
}

}  // namespace

// One argument drives the two panels in opposition, so repeating a call with the same value sets
// the same active states again.
void InterfaceControl::showQuestsScreen(bool show) {
    setActive(PANEL_CHOOSE, !show);
    setActive(PANEL_QUEST, show);
    if (show) {
        PanelInfo::hideScenarioInfo();
    }
    setActive(BUTTON_INFO, !show);
    setActive(BUTTON_SCENARIO_PICKER, !show);
    setActive(IMAGE_SCENARIO_SCORE, !show);
    setClickable(BACKGROUND_IMAGE, !show);
    SimpleLogger::Log(show ? "Quest panel shown" : "Quest panel hiden");
}

void InterfaceControl::scenarioClick() {
    // Tells the catch block how far the tap got. If isCurrentScenarioFree() throws, no list was
    // opened and nothing is undone; if openCurrentScenario() throws, the list is already up and
    // has to be closed again.
    bool listShown = false;
    try {
        if (GameControl::isCurrentScenarioFree()) {
            showQuestsScreen(true);
            listShown = true;
            GameControl::openCurrentScenario();
            return;
        }
        if (ScreenElements::find(BUTTON_INFO) != nullptr) {
            tryClickButtonInfo();
            return;
        }
        SimpleLogger::Error("The scenario picture was tapped, but the main screen has no " +
                            std::string(BUTTON_INFO) + " to sell its pass");
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during opening the scenario from its picture", failure);
        if (listShown) {
            // An empty quest list would leave the player nowhere: back to the scenario.
            GameControl::closeCurrentScenario();
        }
    }
    // Both successful paths have returned by now, so the toast appears only for a locked scenario
    // without an information button and after a caught failure.
    MessageControl::showToastMessage(MainScreenTexts::UNEXPECTED_ERROR_TOAST);
}

void InterfaceControl::switchScenario(std::int32_t delta) {
    GameControl::switchScenario(delta);
}

void InterfaceControl::openShop(std::int32_t page) {
    // Calling an empty std::function throws, so the binding and its function are both tested.
    // Without them the shop scene still opens, only no page is passed on.
    if (const ShopStartPage* startPage = ShopStartPageBinding::bound();
        startPage != nullptr && startPage->set) {
        startPage->set(page);
    }
    SceneControl::pauseGameWithScene(TScenes::ShopScene);
}

bool InterfaceControl::isSettingsOpened() {
    return flagOf(SETTINGS_PANEL, IS_OPEN);
}

bool InterfaceControl::isScenarioPickerOpened() {
    return flagOf(SCENARIO_PICKER_PLACEHOLDER, IS_OPEN);
}

bool InterfaceControl::isInfoOpened() {
    return flagOf(CANVAS_INFO, SHOW);
}

void InterfaceControl::hideScenarioPickerPanel() {
    // The animator has its own try block so that a failure there does not keep the particle
    // effects from starting again below. They are also started when the scene has no picker at
    // all.
    try {
        if (Animator* animator = componentOf<Animator>(SCENARIO_PICKER_PLACEHOLDER)) {
            animator->setBool(IS_OPEN, false);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Scenario picker opening/closing error.", failure);
    }
    if (const auto* effects = SceneControl::MainScreenEffectsBinding::bound();
        effects != nullptr && effects->startEmitting) {
        effects->startEmitting();
    }
}

void InterfaceControl::tryClickButtonInfo() {
    click(BUTTON_INFO);
}

// The click toggles, so calling this while the panel is closed would open it; ask
// isSettingsOpened() first.
void InterfaceControl::hideSettings() {
    click(SETTINGS_BUTTON);
}

// Ink passes two labels, its count and its timer, and gold ink hides both; the other counters pass
// one.
void InterfaceControl::updateInkUi(bool owned) {
    updateCounterLook({{INC_TEXT, TIMER_TEXT}, INK_IMAGE, GOLD_INK_PREFAB, "inc"}, owned);
}

void InterfaceControl::updateBookmarkUi(bool owned) {
    updateCounterLook({{BOOKMARKS_TEXT}, BOOKMARK_IMAGE, GOLD_BOOKMARK_PREFAB, "bookmark"}, owned);
}

void InterfaceControl::updateEyeUi(bool owned) {
    updateCounterLook({{EYES_TEXT}, EYE_IMAGE, GOLD_EYE_PREFAB, "eye"}, owned);
}

void InterfaceControl::updateBookmarksAmount(std::int32_t count) {
    try {
        SceneLabels::setText(BOOKMARKS_TEXT, std::to_string(count));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating bookmarks count", failure);
    }
}

void InterfaceControl::updateEyesAmount(std::int32_t count) {
    try {
        SceneLabels::setText(EYES_TEXT, std::to_string(count));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during updating eyes count", failure);
    }
}

// A count of 5 reads "x 5". An exception from SceneLabels reaches the caller here, unlike in the
// two methods above.
void InterfaceControl::setMoneyText(std::int32_t count) {
    SceneLabels::setText(MONEY_TEXT, "x " + std::to_string(count));
}

void InterfaceControl::updateScenarioScoreText(std::int32_t score) {
    // The image decides, not the label: where the image is absent, a label named SCENARIO_SCORE is
    // left untouched.
    if (ScreenElements::find(IMAGE_SCENARIO_SCORE) != nullptr) {
        SceneLabels::setText(SCENARIO_SCORE, std::to_string(score));
    }
}

// Changes only whether the button takes taps; showing and hiding it is done by showQuestsScreen.
void InterfaceControl::setButtonInfoInteractivity(bool interactable) {
    setClickable(BUTTON_INFO, interactable);
}

void InterfaceControl::setComingSoonVisiability(bool visible) {
    setActive(TEXT_COMING_SOON, visible);
}

// The view is copied into a new string, so userId needs to live only for this call. An id of 42
// reads "id: 42".
void InterfaceControl::updateUserIdAndAppVersion(std::string_view userId) {
    setLabel(USER_ID_TEXT, "id: " + std::string(userId));
    setLabel(APP_VERSION_TEXT, "v. " + std::string(AppInfo::versionText()));
}

void InterfaceControl::loadPlayerPicture() {
    try {
        // Genre and gender are joined without a separator: if they were stored as "A" and "B", the
        // path would end in "PlayerIcons/AB". Picture names must follow that order.
        const std::string path = std::string(PLAYER_ICONS) +
                                 PrefsControl::getPlayerPrefString(PrefsEnum::PREFERRED_GENRE) +
                                 PrefsControl::getPlayerPrefString(PrefsEnum::GENDER);
        SimpleLogger::Log(LogType::UI_DEBUG, "Path to player picture: " + path);
        if (Image* icon = componentOf<Image>(PLAYER_ICON)) {
            icon->sprite = path;
        }
    } catch (const std::exception& failure) {
        // The icon keeps the picture it had.
        SimpleLogger::Log(LogType::UI_DEBUG,
                          std::string("The player picture was not set: ") + failure.what());
    }
}

void InterfaceControl::setPlayerNick() {
    const std::string nick = PrefsControl::getPlayerPrefString(PrefsEnum::NICK);
    // A nick is the player's own words, drawn as written even if a save brings one with
    // tags in it.
    if (Text* label = componentOf<Text>(PLAYER_NICK)) {
        label->richText = false;
    }
    // Set after rich text is switched off, so the label never holds this nick while tags would
    // still be interpreted.
    setLabel(PLAYER_NICK, nick);
    SimpleLogger::Log("Player nick set: " + nick);
}

void InterfaceControl::loadVolumeSettings(float music, float sounds) {
    try {
        // The sliders come first because musicControl() throws without a sound player; by then
        // both already show their values.
        if (Slider* slider = componentOf<Slider>(SLIDER_MUSIC_VOLUME)) {
            slider->setValue(music);
        }
        if (Slider* slider = componentOf<Slider>(SLIDER_SOUNDS_VOLUME)) {
            slider->setValue(sounds);
        }
        AudioPlayer& player = musicControl();
        player.setMusicVolume(music);
        player.setEffectsVolume(sounds);
    } catch (const std::exception& failure) {
        // Without the sound player (a look at the layout, a test) there is nothing to set.
        SimpleLogger::Log(
            LogType::ERRORS,
            std::string("Error during loading the volume settings: ") + failure.what());
    }
}

void InterfaceControl::musicVolumeUpdated(float value) {
    // Returning before the save keeps a slider change made during loading from replacing the
    // stored volume.
    if (GameControl::isLoading()) {
        return;
    }
    // Stored before it is applied and outside the try block, so the choice is kept even when there
    // is no sound player to apply it to.
    PrefsControl::savePlayerPref(PrefsEnum::MUSIC_VOLUME, value);
    try {
        musicControl().setMusicVolume(value);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during changing the music volume", failure);
    }
}

void InterfaceControl::soundVolumeUpdated(float value) {
    if (GameControl::isLoading()) {
        return;
    }
    // The same order as for music, but under its own key, and applied to the effects volume, so
    // the music volume stays as it is.
    PrefsControl::savePlayerPref(PrefsEnum::SOUNDS_VOLUME, value);
    try {
        musicControl().setEffectsVolume(value);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during changing the sounds volume", failure);
    }
}

void InterfaceControl::loadShowRatingUpdatesFlag() {
    // The preference is read only when the toggle exists; elsewhere the call changes nothing.
    if (Toggle* toggle = componentOf<Toggle>(TOGGLE_SHOW_RATING_CHANGES)) {
        toggle->setIsOn(PrefsControl::getPlayerPrefBool(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES));
    }
}

void InterfaceControl::onPlayerSwitchShowRatingUpdatesFlag(bool value) {
    // Writes the same key that loadShowRatingUpdatesFlag() reads, so a change of key has to be
    // made in both, or the toggle would not show the player's last choice.
    PrefsControl::savePlayerPref(PrefsEnum::SHOW_PLAYER_POSITION_CHANGES, value);
}

}  // namespace inkvale
