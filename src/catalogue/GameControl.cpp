/*
 * Changes, restores and reports the player's balances, and keeps the scenario list, bought quests
 * and quit time beside them in one per-process state. The add methods other than addScore store
 * the new value first, then refresh the counter, and then call processAnalyticEvents, which reads
 * the balance back as the total. Loading ink, eyes or money zeroes the balance and goes through
 * the add method, so the loading flag has to be set during a load or restored amounts are reported
 * as gains. Gold ownership comes from the preferences, which therefore have to be loaded before
 * the balances.
 */
#include "GameControl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "catalogue/GameSaver.h"
#include "catalogue/HackSecureObject.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/RunningQuestReader.h"
#include "catalogue/SceneLabels.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/BeaconEventControl.h"
#include "platform/analytics/ItemAnalytics.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/GameLoop.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

struct GameControlState {
    std::optional<LiveScenarios> scenarios;
    std::vector<std::string> boughtQuests;
    std::optional<LocalDateTimeText::WallClock> quitTime;
    // Signed so that -1 can stand for no current scenario; check the sign before casting it to an
    // unsigned index.
    std::int32_t currentScenarioIdx = -1;
    std::string userId;
    HackSecureObject money;
    HackSecureObject ink;
    HackSecureObject score;
    HackSecureObject bookmarks;
    HackSecureObject eyes;
    // Starts true, so balance changes made before the first setLoading(false) stay out of
    // analytics.
    bool loading = true;
};

GameControlState& state() {
    return Process::current().state<GameControlState>();
}

// Gold variants are player preferences, readable only once the save filled them.
bool goldOwned(PrefsEnum key) {
    // The order of the two tests matters: the preference is read only after prefsLoaded() agrees.
    // Until then the answer is false and a gold owner is handled like any other player.
    return PrefsControl::prefsLoaded() && PrefsControl::getPlayerPrefBool(key);
}

std::int32_t bottle() {
    return Settings::running().inkBottleNum;
}

// Used for the log line only; the analytics event keeps the optional itself, so absent and empty
// stay distinct there.
std::string textOr(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

}  // namespace

std::int32_t GameControl::getValue(ValueTypeEnum type) {
    const GameControlState& s = state();
    switch (type) {
        case ValueTypeEnum::MONEY:
            return s.money.get();
        case ValueTypeEnum::INK:
            return s.ink.get();
        case ValueTypeEnum::SCORE:
            return s.score.get();
        case ValueTypeEnum::BOOKMARKS:
            return s.bookmarks.get();
        case ValueTypeEnum::EYES:
            return s.eyes.get();
    }
    // Reached only by a value that matches no case above. Leaving out a default label lets the
    // compiler warn when a new enumerator has no case.
    throw GameError("Undefined value type: " + toString(type));
}

// With a bottle of 10, a limited gain of 5 takes ink 8 to min(13, 10) = 10, while ink 12 stays 12.
// With ignoreLimit the same gain takes 8 to 13.
void GameControl::addInk(std::int32_t number, bool ignoreLimit, std::string_view context,
                         const std::optional<std::string>& level,
                         const std::optional<std::string>& transactionId,
                         AcquisitionType acquisitionType) {
    SimpleLogger::Log(LogType::TRACE_DEBUG, "Changing ink on amount=" + std::to_string(number) +
                                                ",limit=" + (ignoreLimit ? "True" : "False"));
    if (goldOwned(PrefsEnum::GOLD_INK)) {
        return;
    }
    GameControlState& s = state();
    // A zero change skips only the arithmetic. The timer and the counter are still refreshed
    // below, which loadInk(0) and a catch-up that earned nothing rely on.
    if (number != 0) {
        const std::int32_t ink = s.ink.get();
        if (number < 0 || ignoreLimit) {
            s.ink.set(ink + number);
        } else if (ink <= bottle()) {
            // A gain within the limit fills the bottle, never beyond it; ink restored above
            // the bottle by loading keeps its surplus but gains nothing more.
            s.ink.set(std::min(ink + number, bottle()));
        }
    }
    // Must follow the store, because it judges the new amount. loadTimer asks
    // Timer::limitReached() right after its addInk call and depends on this having run.
    Timer::inksReachedLimit(s.ink.get() >= bottle());
    updateInkCounter();
    SimpleLogger::Log(LogType::TRACE_DEBUG, "Ink value changed");
    processAnalyticEvents(ValueTypeEnum::INK, AnalyticItemType::Resource, acquisitionType, number,
                          context, level, transactionId);
}

void GameControl::updateInkCounter() {
    SceneLabels::setText(INK_TEXT,
                         std::to_string(state().ink.get()) + "/" + std::to_string(bottle()));
}

void GameControl::addMoney(std::int32_t number, bool updateWithSave, std::string_view context,
                           const std::optional<std::string>& level,
                           const std::optional<std::string>& transactionId, bool givenForFree) {
    GameControlState& s = state();
    s.money.set(s.money.get() + number);
    InterfaceControl::setMoneyText(s.money.get());
    SceneLabels::setText(SHOP_MONEY_TEXT, "x " + std::to_string(s.money.get()));
    // Saving comes after the balance is stored, so a save writer that asks getValue sees the new
    // amount.
    if (updateWithSave) {
        saveGameDataWithCondition();
    }
    processAnalyticEvents(ValueTypeEnum::MONEY, AnalyticItemType::Currency,
                          givenForFree ? AcquisitionType::Soft : AcquisitionType::Premium, number,
                          context, level, transactionId);
}

void GameControl::addEyes(std::int32_t number, std::string_view context,
                          const std::optional<std::string>& level,
                          const std::optional<std::string>& transactionId,
                          AcquisitionType acquisitionType) {
    // For a gold owner a spend costs nothing: balance, counter and analytics all stay untouched.
    if (goldOwned(PrefsEnum::GOLD_EYE)) {
        return;
    }
    GameControlState& s = state();
    s.eyes.set(s.eyes.get() + number);
    InterfaceControl::updateEyesAmount(s.eyes.get());
    processAnalyticEvents(ValueTypeEnum::EYES, AnalyticItemType::Resource, acquisitionType, number,
                          context, level, transactionId);
}

void GameControl::addBookmark(std::int32_t number, std::string_view context,
                              const std::optional<std::string>& level,
                              const std::optional<std::string>& transactionId,
                              AcquisitionType acquisitionType) {
    if (goldOwned(PrefsEnum::GOLD_BOOKMARK)) {
        return;
    }
    GameControlState& s = state();
    s.bookmarks.set(s.bookmarks.get() + number);
    InterfaceControl::updateBookmarksAmount(s.bookmarks.get());
    processAnalyticEvents(ValueTypeEnum::BOOKMARKS, AnalyticItemType::Resource, acquisitionType,
                          number, context, level, transactionId);
}

// Goes through loadScore so that storing the score and writing its label stay in one place.
void GameControl::addScore(std::int32_t n) {
    loadScore(state().score.get() + n);
}

void GameControl::loadScore(std::int32_t n) {
    state().score.set(n);
    SceneLabels::setText(SCORE_TEXT, std::to_string(n));
}

// Zeroing comes first because addInk adds to what is there: loading 7 over an existing 7 would
// otherwise give 14. A gold owner's balance stays at 0 and the saved number is not used.
void GameControl::loadInk(std::int32_t n) {
    state().ink.set(0);
    InterfaceControl::updateInkUi(goldOwned(PrefsEnum::GOLD_INK));
    if (!goldOwned(PrefsEnum::GOLD_INK)) {
        addInk(n, true, LOADING_CONTEXT);
    }
}

void GameControl::loadEyes(std::int32_t n) {
    state().eyes.set(0);
    InterfaceControl::updateEyeUi(goldOwned(PrefsEnum::GOLD_EYE));
    if (!goldOwned(PrefsEnum::GOLD_EYE)) {
        addEyes(n, LOADING_CONTEXT);
    }
}

void GameControl::loadBookmarks(std::int32_t n) {
    state().bookmarks.set(0);
    InterfaceControl::updateBookmarkUi(goldOwned(PrefsEnum::GOLD_BOOKMARK));
    if (!goldOwned(PrefsEnum::GOLD_BOOKMARK)) {
        // Stored directly rather than through addBookmark, which keeps the restored amount out of
        // analytics even when the loading flag is off.
        state().bookmarks.set(n);
        InterfaceControl::updateBookmarksAmount(n);
    }
}

void GameControl::loadMoney(std::int32_t n) {
    state().money.set(0);
    // The false keeps a load from triggering a save, which could write out values that are not
    // restored yet.
    addMoney(n, false, "", std::nullopt, std::nullopt, true);
}

// An empty list that is present clears the bought quests; only an absent one leaves them alone.
void GameControl::loadBoughtQuests(const std::optional<std::vector<std::string>>& names) {
    if (names) {
        state().boughtQuests = *names;
    }
}

void GameControl::addBoughtQuest(std::string name) {
    state().boughtQuests.push_back(std::move(name));
}

// Counts entries, not distinct names: a name added twice counts as 2.
std::int32_t GameControl::getBoughtQuestsCount() {
    return static_cast<std::int32_t>(state().boughtQuests.size());
}

std::vector<std::string> GameControl::getBoughtQuestsAsArray() {
    return state().boughtQuests;
}

bool GameControl::isQuestAlreadyBought(std::string_view name) {
    const auto& bought = state().boughtQuests;
    return std::find(bought.begin(), bought.end(), name) != bought.end();
}

void GameControl::loadUserId(std::string id) {
    state().userId = std::move(id);
    // Reads the id back from the state because the parameter was moved from on the line before.
    InterfaceControl::updateUserIdAndAppVersion(state().userId);
}

// The reference points into the process state and shows a later loadUserId; copy the string to
// keep the old value.
const std::string& GameControl::getUserId() {
    return state().userId;
}

// Call it after the balance is stored, since the total is read here through getValue. The sign of
// number chooses spent or acquired, and the amount is sent without it: spending 30 of 130 MONEY
// reports number=30, total=100.
void GameControl::processAnalyticEvents(ValueTypeEnum valueType, AnalyticItemType itemType,
                                        AcquisitionType acquisitionType, std::int32_t number,
                                        std::string_view context,
                                        const std::optional<std::string>& level,
                                        const std::optional<std::string>& transactionId) {
    if (number == 0 || isLoading()) {
        return;
    }
    // Declared outside the try block so the handler can log it; it is still empty if getValue is
    // what failed.
    std::string data;
    try {
        const std::int32_t balance = getValue(valueType);
        const std::int32_t amount = number < 0 ? -number : number;
        data = "valueType=" + toString(valueType) +
               ", acquisitionType=" + std::string(toString(acquisitionType)) +
               ", itemType=" + toString(itemType) + ", number=" + std::to_string(amount) +
               ", total=" + std::to_string(balance) + ", context=" + std::string(context) +
               ", level=" + textOr(level) + ", transactionId=" + textOr(transactionId);
        ItemEvent event;
        event.acquisitionType = acquisitionType;
        event.context = std::string(context);
        event.amount = amount;
        event.itemId = toString(valueType);
        event.balance = balance;
        event.itemType = toString(itemType);
        event.level = level;
        event.transactionId = transactionId;
        if (number < 0) {
            SimpleLogger::Log(LogType::ANALYTICS, "Sending item spent events with data: " + data);
            AnalyticsServices::items().itemSpent(event);
            if (valueType == ValueTypeEnum::MONEY) {
                // Shares the try block with the item event, so an exception from itemSpent skips
                // this call too.
                BeaconEventControl::spendVirtualCurrency(amount, context).run();
            }
        } else {
            SimpleLogger::Log(LogType::ANALYTICS,
                              "Sending item acquired events with data: " + data);
            AnalyticsServices::items().itemAcquired(event);
            if (valueType == ValueTypeEnum::MONEY) {
                BeaconEventControl::earnVirtualCurrency(amount, context).run();
            }
        }
    } catch (const std::exception& failure) {
        // The failure stops here because the balance has already changed; letting it out would
        // make a completed purchase or gain look failed to the caller.
        SimpleLogger::Error("Error during sending analytics for data: " + data, failure);
    }
}

void GameControl::setLoading(bool loading) {
    state().loading = loading;
}

bool GameControl::isLoading() {
    return state().loading;
}

// The pointer is borrowed from the scenario list, so do not keep it across updateScenarios.
Quest* GameControl::getQuestByName(std::string_view name) {
    const auto& scenarios = state().scenarios;
    if (!scenarios) {
        return nullptr;
    }
    for (const auto& scenario : *scenarios) {
        if (Quest* quest = scenario->getQuest(name)) {
            return quest;
        }
    }
    return nullptr;
}

bool GameControl::isCurrentScenarioFree() {
    const GameControlState& s = state();
    // Has to come before the cast below, which would turn -1 into a huge unsigned index. An index
    // past the end is left to at(), whose exception is logged and gives false.
    if (!s.scenarios || s.currentScenarioIdx < 0) {
        return false;
    }
    try {
        return s.scenarios->at(static_cast<std::size_t>(s.currentScenarioIdx))->isAccessFree();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during checking access to the current scenario, index " +
                                std::to_string(s.currentScenarioIdx),
                            failure);
        return false;
    }
}

// Leaves currentScenarioIdx as it is, so an index chosen for the old list then applies to the new
// one.
void GameControl::updateScenarios(std::optional<LiveScenarios> scenarios) {
    state().scenarios = std::move(scenarios);
}

const std::optional<LiveScenarios>& GameControl::getScenarios() {
    return state().scenarios;
}

LiveScenarios& GameControl::getScenariosToChange() {
    std::optional<LiveScenarios>& scenarios = state().scenarios;
    if (!scenarios) {
        throw GameError("The scenario list cannot be changed: no scenarios are loaded");
    }
    return *scenarios;
}

std::int32_t GameControl::getCurrentScenarioIdx() {
    return state().currentScenarioIdx;
}

void GameControl::setCurrentScenarioIdx(std::int32_t index) {
    state().currentScenarioIdx = index;
}

// The reader goes first so that the running quest's progress is in its record before the saver
// writes. A missing or failing reader is only logged, and the save still goes ahead.
void GameControl::saveGameDataWithCondition() {
    GameControlState& s = state();
    if (SceneControl::pausingScene() == TScenes::QuestScene) {
        RunningQuestReader* reader = Binding<RunningQuestReader>::bound();
        if (reader == nullptr) {
            SimpleLogger::Error("MQR object not found during saving quest progress");
        } else {
            try {
                reader->forceQuestProgressSave();
            } catch (const std::exception& failure) {
                // The save below still keeps everything but the running quest's last steps.
                SimpleLogger::Error("Error during saving quest progress", failure);
            }
        }
    }
    GameSaver* saver = Binding<GameSaver>::bound();
    if (saver == nullptr) {
        SimpleLogger::Error("No save writer is bound: the game was not saved");
        return;
    }
    // The optional is passed on as it is, so a bound saver has to cope with an absent list.
    saver->save(s.scenarios);
}

// Leaving at 12:00:00, losing focus again at 12:00:20 and returning at 12:01:40 counts 100
// seconds, because the second departure keeps the first quit time.
void GameControl::handleTimerOnDisplayChange(bool focusReturned) {
    if (!PrefsControl::prefsLoaded()) {
        return;
    }
    GameControlState& s = state();
    if (goldOwned(PrefsEnum::GOLD_INK)) {
        // Unlimited ink has no countdown to catch up; a hold from before the purchase goes.
        s.quitTime.reset();
        Timer::setDisplayAway(false);
        return;
    }
    if (!focusReturned) {
        // Only the first departure counts: a focus loss while another scene is open must
        // not shorten the time away.
        if (!s.quitTime) {
            s.quitTime = localNow();
        }
        Timer::setDisplayAway(true);
        return;
    }
    if (!s.quitTime) {
        // Back without having gone: no time away to count.
        Timer::setDisplayAway(false);
        return;
    }
    const auto quitTime = *s.quitTime;
    // Cleared before the catch-up, so the next departure records a fresh time even if loadTimer
    // throws.
    s.quitTime.reset();
    Timer::setDisplayAway(false);
    loadTimer(quitTime, Timer::getSecondsLeftInt());
}

// The gold check precedes parsing, so the saved text is not even read for a gold owner.
void GameControl::loadTimer(std::string_view quitTimeText, std::int32_t secondsLeft) {
    if (goldOwned(PrefsEnum::GOLD_INK)) {
        return;
    }
    loadTimer(LocalDateTimeText::parse(quitTimeText), secondsLeft);
}

// With a reload of 60 s, 20 s left and 150 s away, rest is 150 % 60 = 30. That reaches the 20 s
// left, so inks = 2 + 1 = 3 (due at 20, 80 and 140 s) and the countdown is 20 - 30 + 60 = 50, the
// wait until 200 s. After 130 s away, rest is 10, inks = 2 and the countdown is 10.
void GameControl::loadTimer(LocalDateTimeText::WallClock quitTime, std::int32_t secondsLeft) {
    std::int32_t countdown = secondsLeft;
    if (state().ink.get() < bottle()) {
        const std::int32_t reload = Settings::running().inkReloadTimeSeconds;
        // Guards the remainder and division below, which are undefined for a zero reload time.
        if (reload <= 0) {
            throw GameError("Can't catch up the ink refill: the reload time is " +
                            std::to_string(reload) + " seconds");
        }
        const auto away = std::chrono::duration<double>(localNow() - quitTime).count();
        auto elapsed = static_cast<std::int64_t>(std::floor(static_cast<float>(away)));
        // Left negative, the time would take ink away: -90 s at a reload of 60 gives -1 inks,
        // which addInk treats as a spend.
        if (elapsed < 0) {
            SimpleLogger::Log(LogType::INFO, "The clock was turned back by " +
                                                 std::to_string(-elapsed) +
                                                 " s since the quit time: no ink is restored");
            elapsed = 0;
        }
        const std::int64_t rest = elapsed % reload;
        // Equality counts as earned: when rest is exactly secondsLeft, the countdown has just run
        // out and restarts at the full reload time.
        const bool oneMore = rest >= secondsLeft;
        const auto inks = static_cast<std::int32_t>(std::min<std::int64_t>(
            elapsed / reload + (oneMore ? 1 : 0), std::numeric_limits<std::int32_t>::max()));
        countdown = static_cast<std::int32_t>(secondsLeft - rest + (oneMore ? reload : 0));
        // The false caps the refill at the bottle size, so a long absence cannot overfill it.
        addInk(inks, false, RESTORED_BY_TIME);
    }
    // Asked only after addInk has told the timer about the new amount. With a full bottle there is
    // nothing to wait for, and the countdown is not set.
    if (!Timer::limitReached()) {
        Timer::setSecondsLeft(static_cast<float>(countdown));
    }
}

std::optional<LocalDateTimeText::WallClock> GameControl::getQuitTime() {
    return state().quitTime;
}

LocalDateTimeText::WallClock GameControl::localNow() {
    // Rounds down, so the result is never ahead of the time source.
    return std::chrono::floor<std::chrono::seconds>(
        GameLoop::current().timeSource().localNow().wallClock());
}

}  // namespace inkvale
