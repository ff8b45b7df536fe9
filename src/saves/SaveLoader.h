#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Saver.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioStageEnum.h"
#include "persistence/GameDataFrom213.h"
#include "persistence/ScenarioObjFrom213.h"
#include "persistence/UserPrefsData.h"
#include "platform/HookBinding.h"

namespace inkvale {

// Builds the save record from the running game and writes it through Saver; turns a loaded
// record's scenarios back into live ones. State per Process: the number of the last save
// loaded or written, and the beta-test switch that shows the scenarios still in testing.
class SaveLoader {
public:
    SaveLoader() = delete;

    static constexpr std::string_view FILE_NAME = Saver::FILE_NAME;
    static constexpr std::string_view REMOTE_SAVE_NAME = "IV_SAVE_DATA";
    // An older build saved this scenario under its file name.
    static constexpr std::string_view OLD_POSLEDNIY_POBEG = "POSLEDNIY_POBEG";
    static constexpr std::string_view POSLEDNIY_POBEG = "ПОСЛЕДНИЙ ПОБЕГ";
    static constexpr std::string_view SAVE_FAILED_TITLE = "Ошибка";
    static constexpr std::string_view SAVE_FAILED_TEXT =
        "Произошла ошибка при сохранении данных игры. Игра будет загружена с последнего "
        "успешного сохранения, приносим свои извинения. Мы работаем над этим!";

    // Writes the save. Refused, with a logged error, while the save is loading or without a
    // scenario list. A failure while building or writing is logged, shown in the message
    // box above and starts a reload (initGameLoading), so the game goes on from the last
    // save written.
    static void save(const std::optional<LiveScenarios>& curScenarios);

    // The record save writes, without writing it or counting a save.
    [[nodiscard]] static GameDataFrom213 buildGameData(const LiveScenarios& curScenarios);

    // Logs "Initiated loading process" and, when a reload is bound (the loader of the save
    // binds it), raises the loading flag, clears prefsLoaded and starts it. With none bound
    // the error is logged and the game goes on as it is.
    static void initGameLoading();
    struct Reload {
        std::function<void()> start;
    };
    using ReloadBinding = HookBinding<Reload>;

    // Applies a loaded record to the running game, in the fixed order: scenarios and score,
    // preferences, save number, analytics, upgrades, the 3.04 migration, resources, the
    // scenario list, user id, the version steps, bought quests, the main screen, the last
    // played quest's scenario, then the loading screen goes and the flag drops. A record
    // that cannot be applied is the critical error LOAD_FAILED (which raises); the loading
    // flag then stays up, so nothing is saved over it.
    static void load(const GameDataFrom213& gd);
    static constexpr std::string_view LOAD_FAILED = "Error during loading of the game data";

    // Saves last played with 3.04 or older refilled ink twice as slowly and counted ads
    // differently: the refill interval loses 900 s and the ad counter starts at the warm-up.
    static void migrateFrom304(std::int32_t lastPlayedVersion);

    // The default save's path in the data folder, as Saver and the bound DataFolder take it
    // (relative to the folder; messages show it whole).
    [[nodiscard]] static std::string getPathToDefaultSave();
    // The account save: the default save's path, "_" and the player id; absent when nobody
    // is signed in.
    [[nodiscard]] static std::optional<std::string> getPathToUserSave();

    [[nodiscard]] static UserPrefsData transferPlayerPrefsToObject();
    static void loadPlayerPrefs(const UserPrefsData& data);

    // The catalogue's scenarios of that stage as fresh live scenarios without progress,
    // with the testing ones in front when beta tests are on.
    [[nodiscard]] static LiveScenarios getInitialListOfScenarios(ScenarioStageEnum stage);

    struct LoadedScenarios {
        LiveScenarios scenarios;
        std::int32_t score = 0;
    };
    // The production scenarios with the saved progress applied and the total score, which
    // is also handed to the game. A saved scenario the catalogue no longer has is logged
    // and skipped.
    static LoadedScenarios loadScenariosAndScore(
        const std::optional<std::vector<ScenarioObjFrom213>>& saved);

    // The running version as a number ("3.05" gives 305).
    [[nodiscard]] static std::int32_t getApplicationVersion();
    // The version that last ran this save: LAST_PLAYED_APP_VERSION, else LAST_PLAYED_VERSION,
    // else the running one. A text that is no version: critical error "Error during getting
    // last played version".
    [[nodiscard]] static std::int32_t getLastPlayedVersion();
    // The preference LAST_PLAYED_QUEST, absent when it was never set.
    [[nodiscard]] static std::optional<std::string> getLastPlayedQuest();

    // The scenarios holding at least one started quest, in list order (observed).
    [[nodiscard]] static std::vector<const Scenario*> getScenariosWithProgress(
        const LiveScenarios& scenarios);
    // The started quests, in order (observed).
    [[nodiscard]] static std::vector<const Quest*> getQuestsWithProgress(
        const std::vector<std::unique_ptr<Quest>>& quests);

    [[nodiscard]] static std::int64_t getSaveVersion();
    static void setSaveVersion(std::int64_t version);
    [[nodiscard]] static bool betaTestsEnabled();
    static void setBetaTestsEnabled(bool enabled);

private:
    static void applyGameData(const GameDataFrom213& gd);
};

}  // namespace inkvale
