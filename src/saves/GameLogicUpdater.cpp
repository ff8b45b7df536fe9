/*
 * Patches the progress just loaded from an older save, in steps chosen by the version it was last
 * played with. The gates are independent: version 230 gets the last four steps, 260 only the last,
 * 280 none. The steps work on the caller's scenario list in place and on the state behind
 * GameControl, Settings and PrefsControl, so the save's values must already be loaded there.
 * Scenarios and quests are added before the ending step, whose closing pass over the whole list
 * sets the player's score.
 */
#include "saves/GameLogicUpdater.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/GameControl.h"
#include "catalogue/ScoreCalculator.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/analytics/BackendEvents.h"
#include "platform/log/SimpleLogger.h"
#include "quest_engine/QuestCollection.h"
#include "quest_engine/QuestEngineServices.h"
#include "quest_engine/QuestFileReader.h"
#include "quest_engine/QuestFileSource.h"
#include "saves/AuthenticationControl.h"

namespace inkvale {

namespace {

// The pointer is borrowed: the list keeps the scenario, and null means no scenario has exactly
// this name.
Scenario* findScenario(const LiveScenarios& scenarios, std::string_view name) {
    const auto found = std::ranges::find_if(
        scenarios, [name](const auto& scenario) { return scenario->getName() == name; });
    return found == scenarios.end() ? nullptr : found->get();
}

// Only the id and the name are given; the other arguments are zero, false, empty or absent.
void addFreshQuest(Scenario& scenario, std::int32_t id, std::string_view name) {
    scenario.addQuest(id, std::string(name), 0, false, {}, "", std::nullopt, std::nullopt,
                      std::nullopt);
}

// The first step of the quest marked as a successful end, in file order; absent when the
// file has no such quest or the quest no such step.
std::optional<std::int32_t> firstSuccessfulEnd(const QuestCollection& file,
                                               std::string_view questName) {
    const auto quest = std::ranges::find_if(
        file.quests, [questName](const QuestObj& one) { return one.name == questName; });
    if (quest == file.quests.end()) {
        return std::nullopt;
    }
    // Both marks are needed. With step 4 a failed end and steps 9 and 12 successful ones, the
    // result is 9.
    const auto ending = std::ranges::find_if(
        quest->steps, [](const StepObj& step) { return step.isEnd() && step.isSuccress(); });
    if (ending == quest->steps.end()) {
        return std::nullopt;
    }
    return ending->id;
}

// The scenario's quest file, read once; absent (logged) when it cannot be read, so the
// credit of the other scenarios still goes on.
std::optional<QuestCollection> readQuestFile(const Scenario& scenario) {
    try {
        // The try covers fetching the text as well as parsing it, so either failure ends in an
        // absent result.
        return QuestFileReader::read(
            QuestEngineServices::questFiles().questFileText(scenario.getName()));
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The endings of the passed quests of " + scenario.getName() +
                                " are not credited: its quest file cannot be read",
                            failure);
        return std::nullopt;
    }
}

}  // namespace

void GameLogicUpdater::runGameLogicUpdate(std::int32_t lastPlayedVersion,
                                          LiveScenarios& scenarios) {
    // Strict here and for ENDINGS_BELOW, inclusive in between: 223 runs this step and 224 does
    // not, while 228 still runs the next one.
    if (lastPlayedVersion < TAMPER_GUARD_BELOW) {
        resetImpossibleBalances();
    }
    if (lastPlayedVersion <= NA_KRAYU_SVETA_QUESTS_UP_TO) {
        addNewQuestsTo_Na_krayu_svetaFrom229(scenarios);
    }
    if (lastPlayedVersion <= EKSPEDICIA_UP_TO) {
        addStory_EKSPEDICIA_From239(scenarios);
    }
    if (lastPlayedVersion <= LEARNING_PASSED_UP_TO) {
        notPassPlayerLearningAgain256();
    }
    if (lastPlayedVersion <= SINCE_257_UP_TO) {
        updatesSince257();
    }
    if (lastPlayedVersion < ENDINGS_BELOW) {
        addRandomEndsAndSendEventsSince280(scenarios);
    }
}

void GameLogicUpdater::resetImpossibleBalances() {
    struct Guarded {
        ValueTypeEnum type;
        void (*reset)(std::int32_t);
    };
    // Through the loading forms: a reset is no spending, so nothing is reported as one.
    static constexpr std::array<Guarded, 4> balances{{
        {ValueTypeEnum::INK, &GameControl::loadInk},
        {ValueTypeEnum::MONEY, &GameControl::loadMoney},
        {ValueTypeEnum::BOOKMARKS, &GameControl::loadBookmarks},
        {ValueTypeEnum::EYES, &GameControl::loadEyes},
    }};
    for (const Guarded& balance : balances) {
        const std::int32_t value = GameControl::getValue(balance.type);
        if (value >= 0) {
            continue;
        }
        SimpleLogger::Log(LogType::ERRORS, "Warning: the save holds " + toString(balance.type) +
                                               " = " + std::to_string(value) + ", set to 0");
        // The balance is corrected before the event goes out, so a send that throws leaves this
        // one already at 0.
        balance.reset(0);
        BackendEvents::send(
            EventEnum::hack_detected,
            {{"message", std::string(NEGATIVE_BALANCE) + "_" + toString(balance.type)}});
    }
}

void GameLogicUpdater::addNewQuestsTo_Na_krayu_svetaFrom229(LiveScenarios& scenarios) {
    Scenario* scenario = findScenario(scenarios, NA_KRAYU_SVETA);
    if (scenario == nullptr) {
        return;
    }
    for (const AddedQuest& quest : NA_KRAYU_SVETA_NEW_QUESTS) {
        // Tested quest by quest: a scenario that already holds one of the two gets just the other,
        // and the quest it holds is not replaced.
        if (scenario->getQuest(quest.name) == nullptr) {
            addFreshQuest(*scenario, quest.id, quest.name);
        }
    }
}

void GameLogicUpdater::addStory_EKSPEDICIA_From239(LiveScenarios& scenarios) {
    if (findScenario(scenarios, EKSPEDICIA) != nullptr) {
        return;
    }
    auto scenario = std::make_unique<Scenario>(std::string(EKSPEDICIA), 0);
    // Ids run from 1 to 7 in array order, so reordering EKSPEDICIA_QUESTS would give the chapters
    // different ids.
    std::int32_t id = 1;
    for (const std::string_view quest : EKSPEDICIA_QUESTS) {
        addFreshQuest(*scenario, id++, quest);
    }
    // Appended only once all its quests are in, so a failure while adding them leaves no
    // half-filled scenario in the list.
    scenarios.push_back(std::move(scenario));
}

void GameLogicUpdater::notPassPlayerLearningAgain256() {
    PrefsControl::savePlayerPref(PrefsEnum::LEARNING_PASSED, true);
}

void GameLogicUpdater::updatesSince257() {
    if (!AuthenticationControl::isAuthenticated()) {
        // An invitation that cannot be shown is no reason to stop the load.
        try {
            AuthenticationControl::showSignInMessage();
        } catch (const std::exception& failure) {
            SimpleLogger::Error("The sign-in invitation of an older save was not shown", failure);
        }
    }
    // A reference to the live setting, so the assignment below takes effect at once. With the
    // maximum of 1800, an interval of 3600 becomes 1800 and is saved, while 900 stays and nothing
    // is written.
    std::int32_t& reload = Settings::running().inkReloadTimeSeconds;
    if (reload > Settings::MAX_INK_RELOAD_TIME_SECONDS) {
        reload = Settings::MAX_INK_RELOAD_TIME_SECONDS;
        PrefsControl::savePlayerPref(PrefsEnum::TIME_RELOAD, reload);
    }
}

void GameLogicUpdater::addRandomEndsAndSendEventsSince280(LiveScenarios& scenarios) {
    const std::string score = std::to_string(ScoreCalculator::SCORE_FOR_NEW_SUCCESS_END);
    for (const auto& scenario : scenarios) {
        const auto& quests = scenario->getQuests();
        // Spares reading the quest file of a scenario with nothing to credit; an empty quest list
        // ends here too.
        if (std::ranges::none_of(quests, [](const auto& quest) { return quest->getIsPassed(); })) {
            continue;
        }
        const std::optional<QuestCollection> file = readQuestFile(*scenario);
        if (!file) {
            continue;
        }
        for (const auto& quest : quests) {
            if (!quest->getIsPassed()) {
                continue;
            }
            const std::optional<std::int32_t> ending = firstSuccessfulEnd(*file, quest->getName());
            if (!ending) {
                continue;
            }
            // Crediting twice would count the ending's score twice.
            const std::vector<std::int32_t> found = quest->getFoundSuccessfulEnds();
            if (std::ranges::find(found, *ending) != found.end()) {
                continue;
            }
            quest->addFirstSuccessfulEndDuringMigration(*ending);
            // The step history holds just the ending's id, and the score is the fixed amount for
            // one new ending, not the scenario's score.
            BackendEvents::send(EventEnum::successful_end_found,
                                {{"questName", quest->getName()},
                                 {"author", scenario->getAuthor()},
                                 {"score", score},
                                 {"step_history", std::to_string(*ending)}});
        }
    }
    std::int32_t total = 0;
    // Covers every scenario, also those skipped above, because the total becomes the player's
    // whole score and is not added to the old one: scores of 30, 0 and 45 load 75.
    for (const auto& scenario : scenarios) {
        scenario->recalcScenarioScore();
        total += scenario->getScore();
    }
    GameControl::loadScore(total);
}

}  // namespace inkvale
