/*
 * Runs the start of a game session: it compares the stored app version with the running one,
 * builds the scenario picker, then shows the first scenario with or without the main-menu
 * tutorial. The branch hangs on the LEARNING_PASSED preference, and only the branch without the
 * tutorial goes on to ask for promotions, whose answer arrives through a callback and may open a
 * dialog. Bringing back the last quest is a separate entry that searches the live scenarios by
 * quest name.
 */
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/ScenarioPickerControl.h"
#include "catalogue/ScreenElements.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/elements/Element.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "ui/LoadingScreen.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

// Failures end here as a log entry, so loadGame still goes on to show a scenario when the picker
// cannot be built.
void buildScenarioPicker() {
    try {
        Element* placeholder = ScreenElements::find(InterfaceControl::SCENARIO_PICKER_PLACEHOLDER);
        if (placeholder == nullptr) {
            throw GameError("no element \"" +
                            std::string(InterfaceControl::SCENARIO_PICKER_PLACEHOLDER) +
                            "\" in the open scenes");
        }
        const std::optional<LiveScenarios>& scenarios = GameControl::getScenarios();
        if (!scenarios) {
            throw GameError("no scenarios are loaded");
        }
        ScenarioPickerControl::init(*placeholder, *scenarios);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The scenario picker could not be built", failure);
    }
}

}  // namespace

void GameControl::loadGame() {
    checkVersionAndUpdate();
    buildScenarioPicker();
    // A player who has not passed the tutorial leaves here, so no promotions are asked for during
    // that start.
    if (!PrefsControl::getPlayerPrefBool(PrefsEnum::LEARNING_PASSED)) {
        startMainMenuLearning();
        return;
    }
    showScenario(FIRST_SCENARIO);
    const PromotionsCheck* promotions = PromotionsCheckBinding::bound();
    // A binding can exist with its callback unset, so both are tested before the call below.
    if (promotions == nullptr || !promotions->checkForPromotionsOnServer) {
        SimpleLogger::Log(LogType::INFO,
                          "No promotions client is bound: the main screen asks for no promotions");
        return;
    }
    promotions->checkForPromotionsOnServer(
        [](const std::optional<std::vector<Promotion>>& running) {
            // The lambda captures nothing, so it holds no reference that could expire before the
            // answer comes.
            showOfferIfPromotionExists(running);
        });
}

void GameControl::startMainMenuLearning() {
    // Shown before the binding is looked up, so the player has a screen even when no tutorial
    // follows.
    showScenario(FIRST_SCENARIO);
    const MainMenuLearning* learning = MainMenuLearningBinding::bound();
    if (learning == nullptr || !learning->startLearning) {
        SimpleLogger::Log(LogType::INFO,
                          "No main-menu tutorial is bound: the new player starts on the main "
                          "screen without it");
        return;
    }
    learning->startLearning();
}

void GameControl::showOfferIfPromotionExists(
    const std::optional<std::vector<Promotion>>& promotions) {
    // An absent list and an empty one are treated alike. Beyond that the content is not read: one
    // promotion and three lead to the same dialog.
    if (!promotions || promotions->empty()) {
        return;
    }
    MessageControl::showDialog(PROMOTION_TITLE, PROMOTION_TEXT, PROMOTION_YES, PROMOTION_NO,
                               [] { openShop(PROMOTION_SHOP_PAGE); }, {});
}

// The first scenario holding the quest wins. An unknown name is only logged, whereas an exception
// also hides the loading screen and falls back to the scenario at index 0.
void GameControl::loadLastQuest(std::string_view questName) {
    try {
        const std::optional<LiveScenarios>& scenarios = getScenarios();
        if (scenarios) {
            for (const auto& scenario : *scenarios) {
                const Quest* quest = scenario->getQuest(questName);
                if (quest == nullptr) {
                    continue;
                }
                SimpleLogger::Log(LogType::TRACE_DEBUG, "Found quest " + std::string(questName) +
                                                            " in scenario " + scenario->getName() +
                                                            " name");
                // Must be given the list's own object, because showQuestsOfScenario finds it by
                // address.
                showQuestsOfScenario(*scenario);
                if (!quest->getQuestProgress()) {
                    // Nothing to resume: the next start need not come back to it.
                    PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_QUEST,
                                                 PrefsControl::NOT_SET);
                }
                return;
            }
        }
        SimpleLogger::Error("Not found quest during loading of quest: " + std::string(questName));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during quest loading.", failure);
        LoadingScreen::hide();
        showScenario(0);
    }
}

// With "1.2" stored and "1.3" running, "1.3" is saved and the event carries old "1.2" and new
// "1.3". If LAST_PLAYED_VERSION still holds "0.9", the event says old "0.9" instead.
void GameControl::checkVersionAndUpdate() {
    const std::string stored =
        PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_APP_VERSION);
    const std::string version(AppInfo::versionText());
    SimpleLogger::Log(LogType::TRACE_DEBUG, "App version: " + version);
    if (stored == version && stored != PrefsControl::NOT_SET) {
        return;
    }
    // Saved before the event is sent, so the next start of the same version returns early and
    // reports nothing.
    PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_APP_VERSION, version);
    std::string old = stored;
    const std::string older = PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_VERSION);
    if (older != PrefsControl::NOT_SET) {
        old = older;
        // Clearing the key lets it override the old version for one update only; later ones use
        // LAST_PLAYED_APP_VERSION.
        PrefsControl::savePlayerPref(PrefsEnum::LAST_PLAYED_VERSION, PrefsControl::NOT_SET);
    }
    BackendEvents::send(EventEnum::app_version_updated,
                        {{"old", old},
                         {"new", version},
                         {"current_total_score", std::to_string(getValue(ValueTypeEnum::SCORE))}});
}

}  // namespace inkvale
