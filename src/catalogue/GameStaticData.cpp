/*
 * Answers lookups by scanning the scenario table from the front, so the first match wins when
 * names repeat. Scenario and quest lookups go through data(), which fills a table kept in the
 * current Process on first use. The private finders return null on a miss, and the public getters
 * turn that into a GameError or pass the record's field on. Special messages, genre labels and
 * sequel links come from the constant tables of the class and do not cause the catalogue to be
 * read.
 */
#include "GameStaticData.h"

#include <algorithm>

#include "catalogue/CatalogueFileReader.h"
#include "catalogue/PathProvider.h"
#include "platform/DiskContentFiles.h"
#include "platform/GameError.h"
#include "platform/Process.h"

namespace inkvale {

namespace {

// The optional separates "not read yet" from "read and empty", so an empty catalogue is not read
// again at each lookup.
struct GameStaticDataTables {
    std::optional<ScenarioList> data;
};

// Compares names exactly and is false for a scenario without quests.
bool holdsQuest(const ScenarioData& scenario, std::string_view questName) {
    return std::any_of(scenario.quests.begin(), scenario.quests.end(),
                       [&](const QuestData& quest) { return quest.name == questName; });
}

}  // namespace

// The first call pays for reading the files and can throw; later calls return the same stored
// list.
const ScenarioList& GameStaticData::data() {
    auto& tables = Process::current().state<GameStaticDataTables>();
    if (!tables.data) {
        // Assigned only once the whole catalogue has been read, so a failed read leaves
        // nothing half-built behind.
        tables.data = CatalogueFileReader::readCatalogue(
            DiskContentFiles(PathProvider::streamingAssetsPath()));
    }
    return *tables.data;
}

// The pointer refers to a record held by the catalogue, so callers must not delete it.
const ScenarioData* GameStaticData::findScenario(std::string_view scenarioName) {
    for (const auto& scenario : data()) {
        if (scenario->name == scenarioName) {
            return scenario.get();
        }
    }
    return nullptr;
}

const ScenarioData* GameStaticData::findScenarioWithQuest(std::string_view questName) {
    for (const auto& scenario : data()) {
        if (holdsQuest(*scenario, questName)) {
            return scenario.get();
        }
    }
    return nullptr;
}

// Returns the shared record itself, while the string getters below hand out copies of its fields.
const ScenarioData& GameStaticData::getScenario(std::string_view scenarioName) {
    const ScenarioData* scenario = findScenario(scenarioName);
    if (scenario == nullptr) {
        throw GameError("Scenario " + std::string(scenarioName) + " not set");
    }
    return *scenario;
}

std::string GameStaticData::getScenarioFileName(std::string_view scenarioName) {
    return getScenario(scenarioName).fileName;
}

std::string GameStaticData::getMusic(std::string_view scenarioName) {
    return getScenario(scenarioName).music;
}

std::string GameStaticData::getAuthor(std::string_view scenarioName) {
    return getScenario(scenarioName).author;
}

std::int32_t GameStaticData::getCostOfScenario(std::string_view scenarioName) {
    return getScenario(scenarioName).cost;
}

std::string GameStaticData::getScenarioDescription(std::string_view scenarioName) {
    return getScenario(scenarioName).description;
}

std::string GameStaticData::getScenarioImage(std::string_view scenarioName) {
    return getScenario(scenarioName).image;
}

ScenarioGenreEnum GameStaticData::getGenre(std::string_view scenarioName) {
    return getScenario(scenarioName).genre;
}

bool GameStaticData::isAgeRestricted(std::string_view scenarioName) {
    return getScenario(scenarioName).forAdults;
}

// Despite its name, the field holds the special-message flag: SHOW_SPECIAL_MESSAGE is true.
bool GameStaticData::isSpecialMessageRequired(std::string_view scenarioName) {
    return getScenario(scenarioName).available;
}

// A quest name used in two scenarios resolves to the earlier one in catalogue order.
std::string GameStaticData::getScenarioName(std::string_view questName) {
    const ScenarioData* scenario = findScenarioWithQuest(questName);
    if (scenario == nullptr) {
        throw GameError("Not found quest with name " + std::string(questName) + " in any scenario");
    }
    return scenario->name;
}

// Copies the pointers, not the records, so the result can be reordered or trimmed without changing
// the catalogue. It is empty when no scenario has the stage.
ScenarioList GameStaticData::getGameStaticDataCopy(ScenarioStageEnum stage) {
    ScenarioList copy;
    for (const auto& scenario : data()) {
        if (scenario->stage == stage) {
            copy.push_back(scenario);
        }
    }
    return copy;
}

// One chapter IN_PREPARATION out of three is enough for false, while a scenario with no quests
// counts as finished. It uses findScenario rather than getScenario so that the error can carry its
// own suffix.
bool GameStaticData::isScenarioFinished(std::string_view scenarioName) {
    const ScenarioData* scenario = findScenario(scenarioName);
    if (scenario == nullptr) {
        throw GameError("Scenario " + std::string(scenarioName) + " not set (isScenarioFinished)");
    }
    return std::none_of(scenario->quests.begin(), scenario->quests.end(), [](const QuestData& q) {
        return q.stage == QuestStageEnum::IN_PREPARATION;
    });
}

// The name is not checked against the catalogue, so an unknown scenario also gets the default
// text.
std::string GameStaticData::getScenarioSpecialMessage(std::string_view scenarioName) {
    for (const auto& [scenario, message] : SCENARIOS_PRE_MESSAGES) {
        if (scenario == scenarioName) {
            return std::string(message);
        }
    }
    return std::string(DEFAULT_SPECIAL_MESSAGE);
}

std::string GameStaticData::getGenreText(ScenarioGenreEnum genre) {
    for (const auto& [member, label] : SCENARIO_GENRE) {
        if (member == genre) {
            return std::string(label);
        }
    }
    // Only a value outside the enum gets here; its number is the best name it has.
    const std::string_view memberName = toString(genre);
    // A member without a label is reported by its name. If toString answers "UNKNOWN" for the
    // value 42, the text reads "Genre text for: 42 is not set".
    throw GameError("Genre text for: " +
                    (memberName == "UNKNOWN" ? std::to_string(static_cast<int>(genre))
                                             : std::string(memberName)) +
                    " is not set");
}

// Finds the scenario first and then scans its quests again for the record. The second scan cannot
// miss, so the throw at the end is reached only when no scenario holds the quest.
const QuestData& GameStaticData::getQuest(std::string_view questName) {
    if (const ScenarioData* scenario = findScenarioWithQuest(questName)) {
        for (const QuestData& quest : scenario->quests) {
            if (quest.name == questName) {
                return quest;
            }
        }
    }
    throw GameError("Quest " + std::string(questName) + " not set");
}

std::int32_t GameStaticData::getQuestPrice(std::string_view questName) {
    return getQuest(questName).price;
}

std::int32_t GameStaticData::getQuestDifficulty(std::string_view questName) {
    return getQuest(questName).difficulty;
}

std::string GameStaticData::getQuestDescription(std::string_view questName) {
    return getQuest(questName).description;
}

// The name is ignored, so even one that is not in the catalogue gives true.
bool GameStaticData::isQuestShareItems([[maybe_unused]] std::string_view questName) {
    return true;
}

// Each link leads one step on: "ПРАВО НА ПОБЕГ" gives "ПРАВО НА ПОБЕГ 2", which in turn gives
// "ПРАВО НА ПОБЕГ #3", and that one has no entry and gives nullopt. The text "default" is passed
// on as it stands, so choosing the standard offer is left to the receiver.
std::optional<ScnearioContinuationMessage> GameStaticData::getScenarioContinuationMessageIfExists(
    std::string_view scenarioName) {
    for (const PostMessage& entry : SCENARIOS_POST_MESSAGES) {
        if (entry.scenario == scenarioName) {
            return ScnearioContinuationMessage(entry.nextScenario, entry.message);
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
