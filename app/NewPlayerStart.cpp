/*
 * Sets up the running game's state for a made-up player: it installs the scenario list, then the
 * ink settings, the nick and the balances, through static calls that keep nothing here.
 */
#include "NewPlayerStart.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/QuestData.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioData.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "saves/SaveLoader.h"

namespace inkvale {

namespace {

constexpr std::int32_t START_INK = 1;
constexpr std::int32_t BOTTLE_SIZE = 5;
// From START_INK to a full bottle takes (5 - 1) * 1800 = 7200 s when no ink is spent.
constexpr std::int32_t RELOAD_SECONDS = 1800;

// A scenario outside the released list, fresh: its chapters numbered from 1, those still in
// preparation left out, as the released ones are.
std::unique_ptr<Scenario> freshScenario(const ScenarioData& data) {
    auto scenario = std::make_unique<Scenario>(data.name, 0);
    std::int32_t id = 1;
    for (const QuestData& quest : data.quests) {
        // Skipped before id++ runs, so the numbers stay without gaps: of three quests with the
        // second in preparation, the first gets 1 and the third gets 2.
        if (quest.stage == QuestStageEnum::IN_PREPARATION) {
            continue;
        }
        scenario->addQuest(id++, quest.name, 0, false, {}, "", std::nullopt, std::nullopt,
                           std::nullopt);
    }
    return scenario;
}

}  // namespace

void NewPlayerStart::begin(const std::string& questName) {
    LiveScenarios scenarios = SaveLoader::getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION);
    const ScenarioData& data =
        GameStaticData::getScenario(GameStaticData::getScenarioName(questName));
    // The list above was asked for PRODUCTION scenarios, so one of that stage is not added a
    // second time.
    if (data.stage != ScenarioStageEnum::PRODUCTION) {
        scenarios.push_back(freshScenario(data));
    }
    GameControl::updateScenarios(std::move(scenarios));

    // Loading: the balances are set, not reported.
    GameControl::setLoading(true);
    Settings::running().inkBottleNum = BOTTLE_SIZE;
    Settings::running().inkReloadTimeSeconds = RELOAD_SECONDS;
    // Comes before the nick is read, since player preferences are readable only once they count as
    // loaded.
    PrefsControl::setPrefsLoaded(true);
    if (PrefsControl::getPlayerPrefString(PrefsEnum::NICK) == PrefsControl::NOT_SET) {
        PrefsControl::savePlayerPref(PrefsEnum::NICK, "Inkvale");
    }
    GameControl::loadScore(0);
    GameControl::loadInk(START_INK);
    GameControl::loadMoney(0);
    GameControl::loadBookmarks(0);
    GameControl::loadEyes(0);
    GameControl::setLoading(false);
}

}  // namespace inkvale
