#include "NewPlayerStart.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "catalogue/QuestData.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioData.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"

namespace inkvale {

namespace {

constexpr std::int32_t FIRST_START_INK = 10;
constexpr std::int32_t FIRST_START_BOOKMARKS = 3;
constexpr std::int32_t FIRST_START_EYES = 5;
constexpr std::int32_t BOTTLE_SIZE = 5;
constexpr std::int32_t RELOAD_SECONDS = 1800;

std::unique_ptr<Scenario> freshScenario(const ScenarioData& data) {
    auto scenario = std::make_unique<Scenario>(data.name, 0);
    std::int32_t id = 1;
    for (const QuestData& quest : data.quests) {
        if (quest.stage == QuestStageEnum::IN_PREPARATION) {
            continue;
        }
        scenario->addQuest(id++, quest.name, 0, false, {}, "", std::nullopt, std::nullopt,
                           std::nullopt);
    }
    return scenario;
}

}  // namespace

void NewPlayerStart::begin(const std::filesystem::path& contentFolder, Balances balances,
                           const std::optional<std::string>& alsoScenarioOf) {
    PathProvider::setStreamingAssetsPath(contentFolder);
    LiveScenarios scenarios;
    for (const auto& data : GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::PRODUCTION)) {
        scenarios.push_back(freshScenario(*data));
    }
    if (alsoScenarioOf) {
        const ScenarioData& data =
            GameStaticData::getScenario(GameStaticData::getScenarioName(*alsoScenarioOf));
        if (data.stage != ScenarioStageEnum::PRODUCTION) {
            scenarios.push_back(freshScenario(data));
        }
    }
    GameControl::updateScenarios(std::move(scenarios));

    // Loading: the balances are set, not reported.
    GameControl::setLoading(true);
    Settings::running().inkBottleNum = BOTTLE_SIZE;
    Settings::running().inkReloadTimeSeconds = RELOAD_SECONDS;
    PrefsControl::setPrefsLoaded(true);
    if (PrefsControl::getPlayerPrefString(PrefsEnum::NICK) == PrefsControl::NOT_SET) {
        PrefsControl::savePlayerPref(PrefsEnum::NICK, "Inkvale");
    }
    const bool firstStart = balances == Balances::FIRST_START;
    GameControl::loadScore(0);
    GameControl::loadInk(firstStart ? FIRST_START_INK : 1);
    GameControl::loadMoney(0);
    GameControl::loadBookmarks(firstStart ? FIRST_START_BOOKMARKS : 0);
    GameControl::loadEyes(firstStart ? FIRST_START_EYES : 0);
    GameControl::setLoading(false);
}

}  // namespace inkvale
