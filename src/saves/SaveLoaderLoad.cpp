#include <algorithm>
#include <exception>
#include <utility>

#include "catalogue/AwardControl.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/log/SimpleLogger.h"
#include "saves/GameLogicUpdater.h"
#include "saves/SaveLoader.h"
#include "server/AnalyticsClient.h"
#include "ui/LoadingScreen.h"

namespace inkvale {

// Applying a loaded record to the running game.

namespace {

// The last version whose saves refilled ink at twice the interval and counted ads anew.
constexpr std::int32_t LAST_VERSION_BEFORE_RESCALED_REFILL = 304;
constexpr std::int32_t REFILL_RESCALE_SECONDS = 900;

// Ink refill from the saved quit time and countdown. A save always carries its quit time;
// one without it (hand-edited, or from a faulty build) has no time away to credit, so the
// countdown just goes on from where it stood.
void loadInkTimer(const GameDataFrom213& gd) {
    if (gd.quit_time) {
        GameControl::loadTimer(*gd.quit_time, gd.timer);
        return;
    }
    SimpleLogger::Log(LogType::SAVE_LOAD,
                      "The save has no quit_time: no ink is restored for the time away");
    Timer::setSecondsLeft(static_cast<float>(gd.timer));
}

}  // namespace

void SaveLoader::load(const GameDataFrom213& gd) {
    try {
        applyGameData(gd);
    } catch (const std::exception& failure) {
        // The loading flag stays up, so no save is written over the file that could not be
        // applied; the player is told and the operation that asked for the load stops.
        SimpleLogger::CriticalError(LOAD_FAILED, failure);
    }
}

void SaveLoader::applyGameData(const GameDataFrom213& gd) {
    // 1. What is loaded, for the debug log.
    if (SimpleLogger::isActive(LogType::SAVE_LOAD)) {
        SimpleLogger::Log(LogType::SAVE_LOAD, "Loading game data: \n" + gd.toString());
    }
    if (!gd.user_prefs_data) {
        // Every save the game writes holds them; without them nothing says who the player is.
        throw GameError("The save " + std::to_string(gd.save_version) +
                        " has no user_prefs_data: the player's preferences cannot be loaded");
    }

    // 2. The scenarios with the saved progress and the total score.
    LoadedScenarios loaded = loadScenariosAndScore(gd.scenarios);

    // 3.-4. The player preferences, the save's number, and from now on they may be read.
    loadPlayerPrefs(*gd.user_prefs_data);
    setSaveVersion(gd.save_version);
    PrefsControl::setPrefsLoaded(true);

    // 5. The analytics client may register the player and send what waits in its queue.
    AnalyticsClient::checkRegisterAndSendUnsendedEventsAndSaveIfFail();

    // 6. The owned upgrades into the running settings.
    SettingsRunningValues& running = Settings::running();
    running.adBlocked = PrefsControl::getPlayerPrefBool(PrefsEnum::ADD_BLOCK);
    running.inkBottleNum = PrefsControl::getPlayerPrefInt(PrefsEnum::BOTTLE_SIZE);
    running.inkReloadTimeSeconds = PrefsControl::getPlayerPrefInt(PrefsEnum::TIME_RELOAD);

    // 7. Saves of 3.04 and older.
    const std::int32_t lastPlayedVersion = getLastPlayedVersion();
    migrateFrom304(lastPlayedVersion);

    // 8. The saved volumes and the player's picture, nick and rating-change switch on the
    // main screen; then the resources, ink first so the refill catch-up sees the loaded ink.
    InterfaceControl::loadVolumeSettings(
        PrefsControl::getPlayerPrefFloat(PrefsEnum::MUSIC_VOLUME),
        PrefsControl::getPlayerPrefFloat(PrefsEnum::SOUNDS_VOLUME));
    InterfaceControl::loadPlayerPicture();
    InterfaceControl::setPlayerNick();
    InterfaceControl::loadShowRatingUpdatesFlag();
    GameControl::loadInk(gd.inc);
    loadInkTimer(gd);
    GameControl::loadMoney(gd.money);
    GameControl::loadBookmarks(gd.bookmarks);
    GameControl::loadEyes(gd.eyes);

    // 9. The scenario list belongs to the game from here on.
    GameControl::updateScenarios(std::move(loaded.scenarios));

    // 10. The backend user id; an empty one makes the analytics client ask for one.
    AnalyticsClient::loadUserId(gd.user_id.value_or(""));

    // 11. The version update steps on the list the game now holds.
    GameLogicUpdater::runGameLogicUpdate(lastPlayedVersion, GameControl::getScenariosToChange());

    // 12. The bought quests (an absent list keeps the game's).
    GameControl::loadBoughtQuests(gd.bought_quests);

    // 13.-14. The main screen, then the scenario of the last played quest.
    GameControl::loadGame();
    if (const std::optional<std::string> lastQuest = getLastPlayedQuest()) {
        GameControl::loadLastQuest(*lastQuest);
    }

    // 15. The load is over. The flag drops before the awards stacked meanwhile are given,
    // so their essence is reported and saved like any award's instead of the save being
    // refused as one during loading.
    LoadingScreen::hide();
    GameControl::setLoading(false);
    AwardControl::giveStackedAward(GameControl::LOADING_CONTEXT, true);
}

void SaveLoader::migrateFrom304(std::int32_t lastPlayedVersion) {
    if (lastPlayedVersion > LAST_VERSION_BEFORE_RESCALED_REFILL) {
        return;
    }
    SettingsRunningValues& running = Settings::running();
    // The shortest interval the shop sells is the floor: a save that already had it must
    // not end with no refill interval at all.
    running.inkReloadTimeSeconds = std::max(running.inkReloadTimeSeconds - REFILL_RESCALE_SECONDS,
                                            Settings::MIN_INK_RELOAD_TIME_SECONDS);
    PrefsControl::savePlayerPref(PrefsEnum::TIME_RELOAD, running.inkReloadTimeSeconds);
    PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, running.SHOW_AD_AFTER);
    SimpleLogger::Log(LogType::SAVE_LOAD, "Save of version " + std::to_string(lastPlayedVersion) +
                                              " migrated: ink refill every " +
                                              std::to_string(running.inkReloadTimeSeconds) +
                                              " s, ad counter " +
                                              std::to_string(running.SHOW_AD_AFTER));
}

}  // namespace inkvale
