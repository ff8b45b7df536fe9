#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/QuestData.h"
#include "catalogue/ScenarioData.h"
#include "catalogue/ScenarioGenreEnum.h"
#include "catalogue/ScenarioStageEnum.h"
#include "catalogue/ScnearioContinuationMessage.h"

namespace inkvale {

// The built-in catalogue: every scenario with its ordered quests, the genre labels, the
// warnings shown before some scenarios and the links from a finished scenario to its sequel.
// Everything else looks scenarios and quests up here by display name.
//
// The scenario table is read once per process, on first use, from the content folder of
// PathProvider (catalogue/scenarios.json and catalogue/stories/<fileName>.json), and is
// never changed afterwards. A broken file fails the first lookup with a GameError naming
// the file, the entry and the field; the next lookup tries again.
class GameStaticData {
public:
    // Values of ScenarioData::available.
    static constexpr bool SHOW_SPECIAL_MESSAGE = true;
    static constexpr bool WITHOUT_SPECIAL_MESSAGE = false;

    // Genre labels, in the order the picker shows its regions.
    static constexpr std::array<std::pair<ScenarioGenreEnum, std::string_view>, 7> SCENARIO_GENRE{{
        {ScenarioGenreEnum::ADVENTURE, "Приключения"},
        {ScenarioGenreEnum::DRAMA, "Боевик, Детектив"},
        {ScenarioGenreEnum::HISTORICAL, "Исторические"},
        {ScenarioGenreEnum::FANTASY, "Фэнтези"},
        {ScenarioGenreEnum::FANTASTIC, "Фантастика"},
        {ScenarioGenreEnum::HORROR, "Ужасы, Мистика"},
        {ScenarioGenreEnum::OTHER, "Другое"},
    }};

    // Warnings shown instead of the default one before an age-restricted scenario opens.
    // Later parts of a series ask the player to play the earlier ones first.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4>
        SCENARIOS_PRE_MESSAGES{{
            {"ПРАВО НА ПОБЕГ 2",
             "Это вторая часть истории «Право на побег». Советуем сначала пройти первую "
             "часть: так будет понятнее, кто эти люди и почему им нельзя оставаться за "
             "решеткой. История содержит жестокие сцены и не рекомендуется "
             "несовершеннолетним."},
            {"ПРАВО НА ПОБЕГ #3",
             "Это третья часть цикла «Право на побег». Если вы еще не прошли первые две, "
             "лучше начать с них: многие решения героев держатся на прошлых событиях. "
             "История содержит жестокие сцены и не рекомендуется несовершеннолетним."},
            {"ПОСЛЕДНИЙ ПОБЕГ",
             "«Последний побег» завершает цикл «Право на побег». Рекомендуем сначала пройти "
             "предыдущие части, иначе финал потеряет половину смысла. История содержит "
             "жестокие сцены и не рекомендуется несовершеннолетним."},
            {"СВЕТ И ТЬМА",
             "«Свет и тьма» продолжает историю «Драконы Квантернии». Рекомендуем сначала "
             "пройти ее, чтобы знать героев и мир, в который вы возвращаетесь."},
        }};

    static constexpr std::string_view DEFAULT_SPECIAL_MESSAGE =
        "История содержит материалы, крайне не рекомендуемые людям со слабой психикой, "
        "беременным и несовершеннолетним. Нажмите продолжить, если не входите в эти "
        "катерогии";

    // Finished scenario, its sequel and the offer's text ("default": the standard offer).
    struct PostMessage {
        std::string_view scenario;
        std::string_view nextScenario;
        std::string_view message;
    };
    static constexpr std::array<PostMessage, 3> SCENARIOS_POST_MESSAGES{{
        {"ПРАВО НА ПОБЕГ", "ПРАВО НА ПОБЕГ 2", "default"},
        {"ПРАВО НА ПОБЕГ 2", "ПРАВО НА ПОБЕГ #3", "default"},
        {"ДРАКОНЫ КВАНТЕРНИИ", "СВЕТ И ТЬМА", "default"},
    }};

    // The 54 scenarios in catalogue order, the order of every lookup.
    [[nodiscard]] static const ScenarioList& data();

    // The first scenario of that name (exact comparison). Fails with
    // "Scenario " + name + " not set".
    [[nodiscard]] static const ScenarioData& getScenario(std::string_view scenarioName);
    // Fields of getScenario, failing as it does.
    [[nodiscard]] static std::string getScenarioFileName(std::string_view scenarioName);
    [[nodiscard]] static std::string getMusic(std::string_view scenarioName);
    [[nodiscard]] static std::string getAuthor(std::string_view scenarioName);
    [[nodiscard]] static std::int32_t getCostOfScenario(std::string_view scenarioName);
    [[nodiscard]] static std::string getScenarioDescription(std::string_view scenarioName);
    [[nodiscard]] static std::string getScenarioImage(std::string_view scenarioName);
    [[nodiscard]] static ScenarioGenreEnum getGenre(std::string_view scenarioName);
    [[nodiscard]] static bool isAgeRestricted(std::string_view scenarioName);
    [[nodiscard]] static bool isSpecialMessageRequired(std::string_view scenarioName);

    // The first scenario that holds a quest of that name. Fails with
    // "Not found quest with name " + name + " in any scenario".
    [[nodiscard]] static std::string getScenarioName(std::string_view questName);

    // A new list of the scenarios of that stage, in catalogue order; the records are shared.
    [[nodiscard]] static ScenarioList getGameStaticDataCopy(ScenarioStageEnum stage);

    // True when no chapter of the scenario is IN_PREPARATION. Fails with
    // "Scenario " + name + " not set (isScenarioFinished)".
    [[nodiscard]] static bool isScenarioFinished(std::string_view scenarioName);

    // The scenario's warning, or the default one. Never fails.
    [[nodiscard]] static std::string getScenarioSpecialMessage(std::string_view scenarioName);

    // Fails with "Genre text for: " + member + " is not set" for a value without a label.
    [[nodiscard]] static std::string getGenreText(ScenarioGenreEnum genre);

    // The first quest of that name in the first scenario that holds one. Fails with
    // "Quest " + name + " not set".
    [[nodiscard]] static const QuestData& getQuest(std::string_view questName);
    [[nodiscard]] static std::int32_t getQuestPrice(std::string_view questName);
    [[nodiscard]] static std::int32_t getQuestDifficulty(std::string_view questName);
    [[nodiscard]] static std::string getQuestDescription(std::string_view questName);

    // Every quest passes its final items on to the next quest of its scenario.
    [[nodiscard]] static bool isQuestShareItems(std::string_view questName);

    [[nodiscard]] static std::optional<ScnearioContinuationMessage>
    getScenarioContinuationMessageIfExists(std::string_view scenarioName);

private:
    [[nodiscard]] static const ScenarioData* findScenario(std::string_view scenarioName);
    [[nodiscard]] static const ScenarioData* findScenarioWithQuest(std::string_view questName);
};

}  // namespace inkvale
