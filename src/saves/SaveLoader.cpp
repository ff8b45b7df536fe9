/*
 * Turns the running game into a save record and a record's parts back into live state. save builds
 * the record, numbers it and passes it to Saver; when that fails, it starts the bound reload. In
 * the other direction loadScenariosAndScore lays saved progress over fresh catalogue scenarios,
 * and loadPlayerPrefs writes the preferences back. The loading flag ties the two together:
 * initGameLoading raises it, and save refuses to run while it is up.
 */
#include "SaveLoader.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "catalogue/GameControl.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/QuestData.h"
#include "catalogue/ScenarioData.h"
#include "catalogue/Timer.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "saves/AuthenticationControl.h"
#include "saves/Saver.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

struct SaveLoaderState {
    std::int64_t saveVersion = 0;
    bool betaTests = false;
};

SaveLoaderState& state() {
    return Process::current().state<SaveLoaderState>();
}

// Maps a member name of UserPrefsData to its preference key. A name without a key throws; during
// save that ends in its handler, so no record is written.
PrefsEnum keyOf(std::string_view name) {
    const std::optional<PrefsEnum> key = prefsEnumFromString(name);
    if (!key) {
        throw GameError("The save's preference " + std::string(name) + " has no preference key");
    }
    return *key;
}

// One attempt makes a quest count as progress. This test decides which quests, and through them
// which scenarios, get into the save.
bool isStarted(const Quest& quest) {
    return quest.getAttempts() > 0;
}

// Copies one quest into its saved form. The passed flag is stored as text, which readFlagText
// turns back into a bool on loading.
QuestObjFrom213 questRecord(const Quest& quest) {
    QuestObjFrom213 record;
    record.id = quest.getId();
    record.name = quest.getName();
    record.attempts = quest.getAttempts();
    record.is_passed =
        std::string(quest.getIsPassed() ? PrefsControl::TRUE_TEXT : PrefsControl::FALSE_TEXT);
    record.items = quest.getItems();
    record.item_text = quest.getItemsText();
    record.quest_progress = quest.getQuestProgress();
    record.bookmark = quest.getBookmark();
    record.foundSuccessfulEnds = quest.getFoundSuccessfulEnds();
    return record;
}

// Only the word "true", in whatever letter case, counts as set: "True" gives true, while "1", an
// empty text or an absent one gives false.
bool readFlagText(const std::optional<std::string>& text) {
    if (!text) {
        return false;
    }
    std::string lower = *text;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

// Builds a scenario with score 0 and untouched quests. Quests in preparation are left out unless
// beta tests are on, and a skipped quest uses up no id: of three quests with the second in
// preparation, the others get ids 1 and 2, but 1 and 3 with beta tests on. Ids therefore depend on
// the switch, and loading matches saved quests by name.
std::unique_ptr<Scenario> freshScenario(const ScenarioData& data, bool betaTests) {
    auto scenario = std::make_unique<Scenario>(data.name, 0);
    std::int32_t id = 1;
    for (const QuestData& quest : data.quests) {
        if (quest.stage == QuestStageEnum::IN_PREPARATION && !betaTests) {
            continue;
        }
        scenario->addQuest(id++, quest.name, 0, false, {}, "", std::nullopt, std::nullopt,
                           std::nullopt);
    }
    return scenario;
}

}  // namespace

void SaveLoader::save(const std::optional<LiveScenarios>& curScenarios) {
    // While loading, the live scenarios may not hold the saved progress yet, so writing them could
    // replace a good save with a poorer one.
    if (GameControl::isLoading()) {
        SimpleLogger::Error("Attempt to save game during loading");
        return;
    }
    if (!curScenarios) {
        SimpleLogger::Error("Attempt to call save with null input scenarios!");
        return;
    }
    try {
        GameDataFrom213 data = buildGameData(*curScenarios);
        // Numbered only once the record is built, so a failed build uses up no number. With
        // saveVersion at 41 the record gets 42, and the state stays at 42 even if the write below
        // throws.
        data.save_version = ++state().saveVersion;
        // The check spares the cost of turning the whole record into text when this log type is
        // off.
        if (SimpleLogger::isActive(LogType::SAVE_LOAD)) {
            SimpleLogger::Log(LogType::SAVE_LOAD, "Saving game data: \n" + data.toString());
        }
        Saver::saveGameData(data);
    } catch (const std::exception& failure) {
        SimpleLogger::Error(failure.what());
        initGameLoading();
        MessageControl::showMessageBox(SAVE_FAILED_TITLE, SAVE_FAILED_TEXT);
    }
}

// Gathers timer, preferences, resources and progress from the game. save_version is left for save
// to fill in. Scenarios and quests without progress are omitted, because loading recreates them
// from the catalogue.
GameDataFrom213 SaveLoader::buildGameData(const LiveScenarios& curScenarios) {
    GameDataFrom213 data;
    data.timer = Timer::getSecondsLeftInt();
    data.user_prefs_data = transferPlayerPrefsToObject();
    data.quit_time = LocalDateTimeText::format(GameControl::localNow());
    data.inc = GameControl::getValue(ValueTypeEnum::INK);
    data.money = GameControl::getValue(ValueTypeEnum::MONEY);
    data.bookmarks = GameControl::getValue(ValueTypeEnum::BOOKMARKS);
    data.eyes = GameControl::getValue(ValueTypeEnum::EYES);
    data.user_id = GameControl::getUserId();
    data.bought_quests = GameControl::getBoughtQuestsAsArray();

    const std::vector<const Scenario*> withProgress = getScenariosWithProgress(curScenarios);
    SimpleLogger::Log(LogType::SAVE_LOAD,
                      "Amount of scenarios with progress " + std::to_string(withProgress.size()));
    std::vector<ScenarioObjFrom213> scenarios;
    scenarios.reserve(withProgress.size());
    for (const Scenario* scenario : withProgress) {
        ScenarioObjFrom213 record;
        record.name = scenario->getName();
        record.score = scenario->getScore();
        std::vector<QuestObjFrom213> quests;
        for (const Quest* quest : getQuestsWithProgress(scenario->getQuests())) {
            quests.push_back(questRecord(*quest));
        }
        // Logged before the move below, after which the size of quests could no longer be relied
        // on.
        SimpleLogger::Log(LogType::SAVE_LOAD, "Amount of quests with progress in scenario " +
                                                  scenario->getName() + " is " +
                                                  std::to_string(quests.size()));
        record.quests = std::move(quests);
        scenarios.push_back(std::move(record));
    }
    data.scenarios = std::move(scenarios);
    return data;
}

void SaveLoader::initGameLoading() {
    SimpleLogger::Log(LogType::SAVE_LOAD, "Initiated loading process");
    const Reload* reload = ReloadBinding::bound();
    // An empty start counts as no loader, since calling it would throw. Returning before the flags
    // are touched matters: with no loader to drop the loading flag, save would stay refused.
    if (reload == nullptr || !reload->start) {
        SimpleLogger::Error("No loader of the save is bound; the game goes on without a reload");
        return;
    }
    // Both flags change before start runs. A loader that finished inside the call would drop the
    // loading flag, and raising it afterwards would block saving.
    GameControl::setLoading(true);
    PrefsControl::setPrefsLoaded(false);
    reload->start();
}

std::string SaveLoader::getPathToDefaultSave() {
    return std::string(FILE_NAME);
}

std::optional<std::string> SaveLoader::getPathToUserSave() {
    const std::optional<std::string> player = AuthenticationControl::playerId();
    if (!player) {
        return std::nullopt;
    }
    return getPathToDefaultSave() + "_" + *player;
}

// Walks the member tables of UserPrefsData, one per value type, and reads each preference through
// a pointer to member. A new table entry is picked up here and in loadPlayerPrefs without further
// code, but its name needs a key in PrefsEnum unless it is a flag with its own prefKey.
UserPrefsData SaveLoader::transferPlayerPrefsToObject() {
    UserPrefsData data;
    for (const auto& member : UserPrefsData::floatMembers()) {
        data.*member.field = PrefsControl::getPlayerPrefFloat(keyOf(member.name));
    }
    for (const auto& member : UserPrefsData::intMembers()) {
        data.*member.field = PrefsControl::getPlayerPrefInt(keyOf(member.name));
    }
    for (const auto& member : UserPrefsData::textMembers()) {
        const PrefsEnum key = keyOf(member.name);
        // The last played quest is stored as absent when it was never set. Other texts are stored
        // as PrefsControl returns them, including NOT_SET.
        data.*member.field = key == PrefsEnum::LAST_PLAYED_QUEST
                                 ? getLastPlayedQuest()
                                 : std::optional(PrefsControl::getPlayerPrefString(key));
    }
    for (const auto& member : UserPrefsData::flagMembers()) {
        // A flag whose prefKey differs from its member name is read by that text directly, without
        // going through the enum. loadPlayerPrefs makes the same choice; if the two differed, a
        // flag would be saved from one key and restored to another.
        data.*member.field = member.prefKey == member.name
                                 ? PrefsControl::getPlayerPrefBool(keyOf(member.name))
                                 : PrefsControl::getPlayerPrefBool(member.prefKey);
    }
    return data;
}

// The mirror of transferPlayerPrefsToObject: the same four tables, in the same order, written back
// to the preferences.
void SaveLoader::loadPlayerPrefs(const UserPrefsData& data) {
    for (const auto& member : UserPrefsData::floatMembers()) {
        PrefsControl::savePlayerPref(keyOf(member.name), data.*member.field);
    }
    for (const auto& member : UserPrefsData::intMembers()) {
        PrefsControl::savePlayerPref(keyOf(member.name), data.*member.field);
    }
    for (const auto& member : UserPrefsData::textMembers()) {
        const std::optional<std::string>& value = data.*member.field;
        if (value) {
            PrefsControl::savePlayerPref(keyOf(member.name), *value);
        } else {
            // An absent text is passed on as nullopt and not skipped, so PrefsControl hears about
            // every text member.
            PrefsControl::savePlayerPref(keyOf(member.name), std::nullopt);
        }
    }
    for (const auto& member : UserPrefsData::flagMembers()) {
        if (member.prefKey == member.name) {
            PrefsControl::savePlayerPref(keyOf(member.name), data.*member.field);
        } else {
            PrefsControl::savePlayerPref(member.prefKey, data.*member.field);
        }
    }
}

LiveScenarios SaveLoader::getInitialListOfScenarios(ScenarioStageEnum stage) {
    ScenarioList catalogue = GameStaticData::getGameStaticDataCopy(stage);
    const bool betaTests = betaTestsEnabled();
    if (betaTests) {
        for (const auto& testing :
             GameStaticData::getGameStaticDataCopy(ScenarioStageEnum::TESTING)) {
            // Each insert goes to the front, so testing scenarios end up in reverse order: A and B
            // before production P gives B, A, P.
            catalogue.insert(catalogue.begin(), testing);
        }
    }
    LiveScenarios scenarios;
    scenarios.reserve(catalogue.size());
    for (const auto& data : catalogue) {
        scenarios.push_back(freshScenario(*data, betaTests));
    }
    return scenarios;
}

// Starts from the full production list, so scenarios missing from the save still appear, with
// score 0. Each record is then matched by scenario name and its quests are applied. An absent list
// behaves like an empty one and gives a total of 0.
SaveLoader::LoadedScenarios SaveLoader::loadScenariosAndScore(
    const std::optional<std::vector<ScenarioObjFrom213>>& saved) {
    LoadedScenarios loaded{.scenarios = getInitialListOfScenarios(ScenarioStageEnum::PRODUCTION),
                           .score = 0};
    for (const ScenarioObjFrom213& record : saved.value_or(std::vector<ScenarioObjFrom213>{})) {
        std::string name = record.name.value_or("");
        // The old name has to be translated before the search, which compares names exactly;
        // otherwise that progress would count as unknown and be skipped.
        if (name == OLD_POSLEDNIY_POBEG) {
            name = POSLEDNIY_POBEG;
        }
        const auto found = std::ranges::find_if(loaded.scenarios, [&name](const auto& scenario) {
            return scenario->getName() == name;
        });
        if (found == loaded.scenarios.end()) {
            // Nothing in the running game can hold that progress: logged, not fatal, so the
            // rest of the save still loads.
            SimpleLogger::Error(
                "The save holds the scenario \"" + name +
                "\", which the catalogue does not have; its progress is not loaded");
            continue;
        }
        Scenario& scenario = **found;
        for (const QuestObjFrom213& quest :
             record.quests.value_or(std::vector<QuestObjFrom213>{})) {
            // Records from buildGameData hold started quests only, so they run through to the end.
            // In any other record the first quest without attempts ends its scenario: attempts 2,
            // 0, 3 apply just the first.
            if (quest.attempts <= 0) {
                break;
            }
            scenario.updateQuestData(
                quest.name.value_or(""), quest.attempts, readFlagText(quest.is_passed),
                quest.items.value_or(std::vector<ChangedItemObj>{}), quest.item_text.value_or(""),
                quest.quest_progress, quest.bookmark, quest.foundSuccessfulEnds);
        }
        // The score is worked out again from the quests just applied, and the saved score field is
        // not used. It must happen before getScore, as the fresh scenario began at 0.
        scenario.recalcScenarioScore();
        loaded.score += scenario.getScore();
    }
    // The game gets the total once, after the loop: scenarios scoring 10 and 5 hand over 15.
    GameControl::loadScore(loaded.score);
    return loaded;
}

std::int32_t SaveLoader::getApplicationVersion() {
    return AppInfo::versionNumber();
}

std::int32_t SaveLoader::getLastPlayedVersion() {
    try {
        std::string text = PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_APP_VERSION);
        if (text == PrefsControl::NOT_SET) {
            text = PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_VERSION);
        }
        // With neither preference set, the running version is returned, so such a save is treated
        // as current and not as old.
        if (text == PrefsControl::NOT_SET) {
            return getApplicationVersion();
        }
        return AppInfo::versionNumber(text);
    } catch (const std::exception& failure) {
        // CriticalError raises, which is why no return follows; a version text that does not parse
        // never yields a number to the caller.
        SimpleLogger::CriticalError("Error during getting last played version", failure);
    }
}

std::optional<std::string> SaveLoader::getLastPlayedQuest() {
    std::string quest = PrefsControl::getPlayerPrefString(PrefsEnum::LAST_PLAYED_QUEST);
    if (quest == PrefsControl::NOT_SET) {
        return std::nullopt;
    }
    return quest;
}

// A single started quest is enough, and the search stops at it. The pointers refer to scenarios
// owned by the list passed in, so they must not outlive it.
std::vector<const Scenario*> SaveLoader::getScenariosWithProgress(const LiveScenarios& scenarios) {
    std::vector<const Scenario*> result;
    for (const auto& scenario : scenarios) {
        if (std::ranges::any_of(scenario->getQuests(),
                                [](const auto& quest) { return isStarted(*quest); })) {
            result.push_back(scenario.get());
        }
    }
    return result;
}

std::vector<const Quest*> SaveLoader::getQuestsWithProgress(
    const std::vector<std::unique_ptr<Quest>>& quests) {
    std::vector<const Quest*> result;
    for (const auto& quest : quests) {
        if (isStarted(*quest)) {
            result.push_back(quest.get());
        }
    }
    return result;
}

std::int64_t SaveLoader::getSaveVersion() {
    return state().saveVersion;
}
// Sets the number that save counts on from: after setting 41, the next record is numbered 42.
void SaveLoader::setSaveVersion(std::int64_t version) {
    state().saveVersion = version;
}
bool SaveLoader::betaTestsEnabled() {
    return state().betaTests;
}
// Takes effect when a scenario list is next built; scenarios that are already live keep the quests
// they have.
void SaveLoader::setBetaTestsEnabled(bool enabled) {
    state().betaTests = enabled;
}

}  // namespace inkvale
