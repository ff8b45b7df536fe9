#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/AnalyticItemType.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/Promotion.h"
#include "catalogue/Scenario.h"
#include "catalogue/ValueTypeEnum.h"
#include "platform/HookBinding.h"
#include "platform/analytics/AcquisitionType.h"

namespace inkvale {

// The keeper of the player's balances (essence, ink, total score, bookmarks, eyes) and of
// their rules: the ink bottle limit, the unlimited gold variants. It mirrors the balances
// into the counters of the open scenes, reports every change to the platform analytics
// services (not while the main screen is loading the save), triggers saving, and holds the
// live scenario list, the bought quests, the player's backend id and the time the main
// screen was left, from which the ink refill is caught up.
//
// State belongs to the current Process. Balances live in tamper-guarded holders.
class GameControl {
public:
    GameControl() = delete;

    // The counters written when they exist in an open scene.
    static constexpr std::string_view INK_TEXT = "IncText";
    static constexpr std::string_view MONEY_TEXT = "MoneyText";
    static constexpr std::string_view SHOP_MONEY_TEXT = "ShopMoneyText";
    static constexpr std::string_view SCORE_TEXT = "ScoreText";
    static constexpr std::string_view BOOKMARKS_TEXT = "BookmarksText";
    static constexpr std::string_view EYES_TEXT = "EyesText";
    // Contexts of the changes made here.
    static constexpr std::string_view RESTORED_BY_TIME = "RestoredByTime";
    static constexpr std::string_view LOADING_CONTEXT = "loading";

    // --- Balances -----------------------------------------------------------------------
    // Fails with "Undefined value type: " + the member's name for a value outside the enum.
    [[nodiscard]] static std::int32_t getValue(ValueTypeEnum type);

    // Nothing while gold ink is owned (once the preferences are loaded). A spend, or a gain
    // with ignoreLimit, changes ink as given; any other gain only fills up to the bottle
    // size, and is dropped when ink is already above it. Then the countdown learns whether
    // the bottle is full, "IncText" shows "ink/bottle" and the change is reported.
    static void addInk(std::int32_t number, bool ignoreLimit, std::string_view context,
                       const std::optional<std::string>& level = std::nullopt,
                       const std::optional<std::string>& transactionId = std::nullopt,
                       AcquisitionType acquisitionType = AcquisitionType::Soft);
    // No lower bound (callers check the balance). "MoneyText" and "ShopMoneyText" show
    // "x " + essence; with updateWithSave the game is saved; reported as soft when given
    // for free, else premium.
    static void addMoney(std::int32_t number, bool updateWithSave, std::string_view context,
                         const std::optional<std::string>& level = std::nullopt,
                         const std::optional<std::string>& transactionId = std::nullopt,
                         bool givenForFree = true);
    // Nothing while gold eyes / gold bookmarks are owned; otherwise the balance grows by
    // number, its counter shows it and the change is reported.
    static void addEyes(std::int32_t number, std::string_view context,
                        const std::optional<std::string>& level = std::nullopt,
                        const std::optional<std::string>& transactionId = std::nullopt,
                        AcquisitionType acquisitionType = AcquisitionType::Soft);
    static void addBookmark(std::int32_t number, std::string_view context,
                            const std::optional<std::string>& level = std::nullopt,
                            const std::optional<std::string>& transactionId = std::nullopt,
                            AcquisitionType acquisitionType = AcquisitionType::Soft);
    // score += n, then shown; never reported.
    static void addScore(std::int32_t n);

    // The loading forms: the balance restarts from 0 and takes the saved value. Saved ink
    // is restored even above the bottle size; loaded bookmarks are not reported.
    static void loadScore(std::int32_t n);
    static void loadInk(std::int32_t n);
    static void loadEyes(std::int32_t n);
    static void loadBookmarks(std::int32_t n);
    static void loadMoney(std::int32_t n);

    // Given names replace the list with a copy; absent keeps it.
    static void loadBoughtQuests(const std::optional<std::vector<std::string>>& names);
    // Appends, without a duplicate check.
    static void addBoughtQuest(std::string name);
    [[nodiscard]] static std::int32_t getBoughtQuestsCount();
    [[nodiscard]] static std::vector<std::string> getBoughtQuestsAsArray();
    // Exact match.
    [[nodiscard]] static bool isQuestAlreadyBought(std::string_view name);

    static void loadUserId(std::string id);
    [[nodiscard]] static const std::string& getUserId();

    // Reports a change of a balance to the item analytics service (and, for essence, to the
    // first service as earned or spent currency), after an ANALYTICS log line with the
    // data. Nothing for a zero change or while the main screen is loading. A failure is
    // logged as the error "Error during sending analytics for data: " + data.
    static void processAnalyticEvents(ValueTypeEnum valueType, AnalyticItemType itemType,
                                      AcquisitionType acquisitionType, std::int32_t number,
                                      std::string_view context,
                                      const std::optional<std::string>& level,
                                      const std::optional<std::string>& transactionId);

    // The main screen's loading flag: true from process start until the save is loaded.
    // While it is set, balance changes are applied but not reported.
    static void setLoading(bool loading);
    [[nodiscard]] static bool isLoading();

    // --- Scenarios ----------------------------------------------------------------------
    // The first quest of that name in any scenario, in list order; null when none or while
    // the list is absent.
    [[nodiscard]] static Quest* getQuestByName(std::string_view name);
    // False while no scenario is current or the list is absent; else whether the current
    // scenario is open to the player. A failure is logged and gives false.
    [[nodiscard]] static bool isCurrentScenarioFree();
    // Replaces the list.
    static void updateScenarios(std::optional<LiveScenarios> scenarios);
    [[nodiscard]] static const std::optional<LiveScenarios>& getScenarios();
    // The list itself, for the version update steps of a load, which add quests and whole
    // scenarios to it. GameError when no list is loaded.
    [[nodiscard]] static LiveScenarios& getScenariosToChange();
    // Index in the list of the scenario on screen; -1 at start.
    [[nodiscard]] static std::int32_t getCurrentScenarioIdx();
    static void setCurrentScenarioIdx(std::int32_t index);
    // The index of the first scenario of that name; 0 when none.
    [[nodiscard]] static std::int32_t getIndexOfScenarioByName(std::string_view name);

    // --- Scenarios on the main screen ---------------------------------------------------
    // Shows the choose panel and that scenario on it, and makes it the current one. A name
    // not in the list shows the first scenario.
    static void showScenario(std::string_view name);
    static void showScenario(std::int32_t index);
    // The arrows: +1 or -1 from the current scenario, wrapping at both ends.
    static void switchScenario(std::int32_t delta);
    // The current scenario's quest list, after its age warning.
    static void openCurrentScenario();
    // Switches to the quest list and opens the current scenario (age warning first).
    static void showQuestsOfCurrentScenario();
    // Shows that scenario, switches to the quest list and builds it without the warning.
    static void showQuestsOfScenario(const Scenario& scenario);
    // Removes the quest rows and shows the choose panel again.
    static void closeCurrentScenario();
    // Removes the current scenario's quest rows, when the list exists.
    static void callDisposeQuests();
    // The current scenario, or null while none is current or the list is absent.
    [[nodiscard]] static Scenario* getCurrentScenario();
    // The shop at the page (InterfaceControl::openShop).
    static void openShop(std::int32_t page);

    // --- Starting the main screen after a load ------------------------------------------
    // The first scenario the main screen shows after a load.
    static constexpr std::string_view FIRST_SCENARIO = "КАПИТАН КЛАРК";
    // The invitation to the shop while a promotion runs; "Показать" opens the shop at its
    // essence-pack page.
    static constexpr std::string_view PROMOTION_TITLE = "Акция";
    static constexpr std::string_view PROMOTION_TEXT =
        "Для Вас есть специальное предложение в магазине. Время действия акции ограничено, "
        "не упустите свой шанс!";
    static constexpr std::string_view PROMOTION_YES = "Показать";
    static constexpr std::string_view PROMOTION_NO = "Закрыть";
    static constexpr std::int32_t PROMOTION_SHOP_PAGE = 3;

    // The main-menu tutorial. It walks the main screen's own elements, and its controller
    // sits in a folder above this one, so it binds this hook while it can run; with none
    // bound a new player simply lands on the main screen.
    struct MainMenuLearning {
        std::function<void()> startLearning;
    };
    using MainMenuLearningBinding = HookBinding<MainMenuLearning>;

    // The promotions client sits above this folder too. It runs `received` later on the main
    // thread with the running promotions (none when the request failed), or never, when the
    // player may not be asked yet.
    using PromotionsReceived = std::function<void(const std::optional<std::vector<Promotion>>&)>;
    struct PromotionsCheck {
        std::function<void(PromotionsReceived received)> checkForPromotionsOnServer;
    };
    using PromotionsCheckBinding = HookBinding<PromotionsCheck>;

    // What a load ends in, on the main screen: the version check, the scenario picker built
    // with the scenarios in "ScenarioPickerPlaceholder", then "КАПИТАН КЛАРК" shown with the
    // main-menu tutorial for a player who has not passed it (LEARNING_PASSED), or else with
    // the promotions check, whose answer may invite the player to the shop. A picker that
    // cannot be built (no placeholder in the open scenes, a broken template) is logged as an
    // error and the load goes on: the arrows still reach every scenario.
    static void loadGame();
    // Shows "КАПИТАН КЛАРК" and starts the tutorial through the bound hook (logged when
    // none is bound).
    static void startMainMenuLearning();
    // The dialog "Акция" when promotions run; nothing for none or an empty list.
    static void showOfferIfPromotionExists(const std::optional<std::vector<Promotion>>& promotions);
    // Opens the quest list of the scenario that holds the quest (the first in list order);
    // one without saved progress clears LAST_PLAYED_QUEST to "false". A quest no scenario
    // holds is logged as "Not found quest during loading of quest: " + name. Any failure is
    // logged as "Error during quest loading.", the loading screen goes and the first
    // scenario of the list is shown.
    static void loadLastQuest(std::string_view questName);
    // Stores the running version in LAST_PLAYED_APP_VERSION when the save was last played
    // with another one (or none), and reports app_version_updated with the old version (the
    // older key LAST_PLAYED_VERSION when it is set, which is then cleared), the new one and
    // the total score.
    static void checkVersionAndUpdate();

    // --- Saving -------------------------------------------------------------------------
    // With the reader open, first makes it push the running quest's state into its record
    // (a missing reader is logged as "MQR object not found during saving quest progress");
    // then writes the save with the scenario list. The reader and the save writer are
    // bound with a Binding<RunningQuestReader> (the reader does it while it runs) and a
    // Binding<GameSaver>; without a saver, saving logs an error.
    static void saveGameDataWithCondition();

    // --- Ink timer ----------------------------------------------------------------------
    // Nothing until the preferences are loaded or while gold ink is owned. false (the main
    // screen goes away): remembers now as the quit time and holds the countdown. true (it
    // is back): catches the refill up for the time away and lets the countdown run again.
    static void handleTimerOnDisplayChange(bool focusReturned);
    // Without gold ink: reads the saved quit time (LocalDateTimeText) and catches up.
    static void loadTimer(std::string_view quitTimeText, std::int32_t secondsLeft);
    // The refill catch-up for the time from quitTime to now, with secondsLeft on the
    // countdown then: the inks it would have given (up to the bottle) and the countdown it
    // would show. A clock turned back counts as no time away.
    static void loadTimer(LocalDateTimeText::WallClock quitTime, std::int32_t secondsLeft);
    // When the main screen was last left, absent while it is on display.
    [[nodiscard]] static std::optional<LocalDateTimeText::WallClock> getQuitTime();
    // The local wall clock of the current loop's time source, in whole seconds.
    [[nodiscard]] static LocalDateTimeText::WallClock localNow();

private:
    static void updateInkCounter();
};

}  // namespace inkvale
