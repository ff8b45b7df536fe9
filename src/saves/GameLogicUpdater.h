#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/Scenario.h"

namespace inkvale {

// Brings a save last played with an older version up to what the game expects now; each
// step keys on the last played version and leaves newer saves alone. The steps change the
// running game and the player preferences only; the next save writes them down, with the
// running version, so no step applies to that save again.
class GameLogicUpdater {
public:
    GameLogicUpdater() = delete;

    // Versions as numbers ("2.24" is 224). A step runs for a last played version below
    // (TAMPER_GUARD_BELOW, ENDINGS_BELOW) or at most (the others) its threshold.
    static constexpr std::int32_t TAMPER_GUARD_BELOW = 224;
    static constexpr std::int32_t NA_KRAYU_SVETA_QUESTS_UP_TO = 228;
    static constexpr std::int32_t EKSPEDICIA_UP_TO = 239;
    static constexpr std::int32_t LEARNING_PASSED_UP_TO = 256;
    static constexpr std::int32_t SINCE_257_UP_TO = 256;
    static constexpr std::int32_t ENDINGS_BELOW = 280;

    static constexpr std::string_view NA_KRAYU_SVETA = "НА КРАЮ СВЕТА";
    struct AddedQuest {
        std::int32_t id;
        std::string_view name;
    };
    static constexpr std::array<AddedQuest, 2> NA_KRAYU_SVETA_NEW_QUESTS{{
        {6, "Потерянный рай"},
        {7, "Кира в тот день (Бонус)"},
    }};
    static constexpr std::string_view EKSPEDICIA = "ХРОНИКИ: ЭКСПЕДИЦИЯ";
    static constexpr std::array<std::string_view, 7> EKSPEDICIA_QUESTS{
        "Торговый пост",     "Деревня в снегах", "Долгая дорога",  "Рэвен Мэл",
        "Тропический атолл", "Изнанка",          "Попутного ветра"};
    // The code hack_detected carries when the guard finds a balance below zero.
    static constexpr std::string_view NEGATIVE_BALANCE = "negative_balance";

    // Runs the six steps below in this order on the load's freshly rebuilt scenario list.
    // A step's failure propagates (the quests it adds come from the shipped catalogue),
    // except the sign-in invitation and a quest file that cannot be read, which are logged.
    static void runGameLogicUpdate(std::int32_t lastPlayedVersion, LiveScenarios& scenarios);

    // 1. Saves from before the balances were guarded could be edited by hand; a balance no
    // play can reach (ink, essence, bookmarks or eyes below zero) is set to 0, logged and
    // reported as hack_detected.
    static void resetImpossibleBalances();
    // 2. The two chapters of "НА КРАЮ СВЕТА" released in 2.29, where the list lacks them.
    static void addNewQuestsTo_Na_krayu_svetaFrom229(LiveScenarios& scenarios);
    // 3. "ХРОНИКИ: ЭКСПЕДИЦИЯ" with its seven chapters, appended when the list lacks it.
    static void addStory_EKSPEDICIA_From239(LiveScenarios& scenarios);
    // 4. Such players know the main screen: its tutorial is not started again.
    static void notPassPlayerLearningAgain256();
    // 5. The sign-in invitation when nobody is signed in; a refill interval above 1800 s
    // comes down to 1800 s (running and in TIME_RELOAD).
    static void updatesSince257();
    // 6. Every passed quest is credited with the first successful ending of its quest file
    // (reported as successful_end_found); a quest without one, or whose ending is already
    // credited, is left alone. Then the scenarios' scores are recomputed and their sum is
    // the player's score. A scenario whose quest file cannot be read is logged and skipped.
    static void addRandomEndsAndSendEventsSince280(LiveScenarios& scenarios);
};

}  // namespace inkvale
