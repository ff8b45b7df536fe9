#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "catalogue/Advertising.h"
#include "catalogue/CatalogueScenarioLookup.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameControlQuestRecords.h"
#include "catalogue/GameStaticData.h"
#include "catalogue/PathProvider.h"
#include "catalogue/Quest.h"
#include "catalogue/RatePrompts.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/Scenario.h"
#include "catalogue/Settings.h"
#include "catalogue/ValueTypeEnum.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/RecordingLogSink.h"
#include "platform/analytics/RecordingBackendEvents.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/elements/Element.h"
#include "platform/elements/Text.h"
#include "platform/sdl/TtfFontMetrics.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/QuestEndState.h"
#include "quest_handover/QuestDataControl.h"
#include "quest_handover/QuestProgressRecords.h"
#include "reader/ReaderBehaviours.h"
#include "reader/ReaderSettingsBehaviours.h"
#include "support/FakeQuestServices.h"
#include "ui/MessageControl.h"
#include "ui/UiBehaviours.h"

// The catalogue's quest runs on the shipped main and reader scenes, headless with the real
// fonts: the test quests and "КАПИТАН КЛАРК" from their quest files, the real catalogue
// entries, and scripted advertising and rate prompts.

namespace inkvale::test {

inline constexpr std::string_view TEST_SCENARIO = "ТЕСТОВЫЕ КВЕСТЫ";
inline constexpr std::string_view CLARK = "КАПИТАН КЛАРК";
inline constexpr std::string_view ESCAPE = "ПРАВО НА ПОБЕГ";
// A series with paid chapters (4 to 7, 100 essence each).
inline constexpr std::string_view LAST_ESCAPE = "ПОСЛЕДНИЙ ПОБЕГ";

// The paid series ships no quest file here: its seven chapters, each a start and a
// successful ending, so its quest list can be built.
inline std::string lastEscapeQuests() {
    const std::array<std::string_view, 7> names{
        "Чужое имя", "Чёрный рынок", "Облава",         "Кто подписал приговор",
        "Граница",   "Счёт",         "Последний побег"};
    std::string file = "<quests>\n";
    int number = 1;
    for (const std::string_view name : names) {
        file += "  <quest name=\"" + std::string(name) + "\"><description>" +
                std::to_string(number++) +
                "</description><screens>\n"
                "    <step id=\"0\" end=\"false\"><text>Начало</text><answer id=\"1\">"
                "<text>Дальше</text><goto>1</goto></answer></step>\n"
                "    <step id=\"1\" end=\"true\"><text>Конец</text><success>true</success>"
                "</step></screens></quest>\n";
    }
    return file + "</quests>";
}

// The advertising as the quest rows see it, scripted: what is ready and due, and a record
// of what was asked.
class ScriptedAdvertising final : public Advertising {
public:
    enum class Rewarded { Finished, Failed, Skipped };
    struct Interstitial {
        PlacementEnum placement;
        std::string questName;
        std::string author;
    };

    void showAd(PlacementEnum placement, std::string_view questName,
                std::string_view author) override {
        interstitials.push_back({placement, std::string(questName), std::string(author)});
    }
    void showRewardedAds(Action failed, Action succeeded, bool forceShow) override {
        rewardedForced.push_back(forceShow);
        if (nextRewarded == Rewarded::Finished && succeeded) {
            succeeded();
        } else if (nextRewarded == Rewarded::Failed && failed) {
            failed();
        }
    }
    bool rewardedAdIsAllowed(bool showInfoMessage) override {
        rewardedAllowedAsked.push_back(showInfoMessage);
        return rewardedAllowed;
    }
    bool isRewardedAdReady() override { return rewardedReady; }
    void showPartnerIapPromo(PlacementEnum placement, Action /*failed*/) override {
        promotionsAsked.push_back(placement);
    }
    bool isTimeForShowPromo(PlacementEnum placement) override {
        return duePromotions.count(placement) > 0;
    }

    bool rewardedAllowed = true;
    bool rewardedReady = true;
    Rewarded nextRewarded = Rewarded::Finished;
    std::set<PlacementEnum> duePromotions;

    std::vector<Interstitial> interstitials;
    std::vector<bool> rewardedForced;
    std::vector<bool> rewardedAllowedAsked;
    std::vector<PlacementEnum> promotionsAsked;
};

// The two prompts after a first pass, scripted: whether the app's rating is due, whether the
// refreshed connectivity says online, whether the star window can be shown.
class ScriptedRatePrompts final : public RatePrompts {
public:
    struct Request {
        std::string parent;
        std::string title;
        RatingCallback onOk;
        RatingCallback onClose;
    };

    bool isTimeToOfferRateUs() override { return rateUsDue; }
    bool refreshIsOnline() override {
        ++refreshes;
        return online;
    }
    void showOffer(std::string_view parentName) override { offers.emplace_back(parentName); }
    void requestPlayerToRate(std::string_view parentName, std::string_view title,
                             RatingCallback onOk, RatingCallback onClose) override {
        if (windowFails) {
            throw GameError("Parent is null! For title: " + std::string(title));
        }
        requests.push_back(
            {std::string(parentName), std::string(title), std::move(onOk), std::move(onClose)});
    }

    bool rateUsDue = false;
    bool online = true;
    bool windowFails = false;

    int refreshes = 0;
    std::vector<std::string> offers;
    std::vector<Request> requests;
};

inline std::string contentText(std::string_view relative) {
    std::ifstream in(std::string(INKVALE_CONTENT_DIR) + "/" + std::string(relative));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline constexpr std::string_view DIALOG = "CanvasMain/CanvasDialogBox";
inline constexpr std::string_view DIALOG_TITLE =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
inline constexpr std::string_view DIALOG_TEXT =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";
inline constexpr std::string_view DIALOG_YES =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Text";
inline constexpr std::string_view DIALOG_NO =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonNo/Text";
inline constexpr std::string_view DIALOG_PICTURE =
    "CanvasMain/CanvasDialogBox/Panel/Panel/PanelButtons/ButtonYes/Image";
inline constexpr std::string_view TOAST_TEXT = "CanvasMain/CanvasMessage/MessagePanel/MessageText";

// The game with its save loaded (preferences filled, balances reported), the main scene
// open with its messages, a bottle of 5 inks, and the live scenarios "ТЕСТОВЫЕ КВЕСТЫ",
// "КАПИТАН КЛАРК", "ПРАВО НА ПОБЕГ" and "ПОСЛЕДНИЙ ПОБЕГ" built from the catalogue as the save
// loader builds a new player's.
class QuestRunTest : public ::testing::Test {
protected:
    static constexpr std::int32_t BOTTLE = 5;

    QuestRunTest() {
        PathProvider::setStreamingAssetsPath(INKVALE_CONTENT_DIR);
        game.host().useFontMetrics(metrics);
        registerUiBehaviours(game.host().behaviours());
        registerReaderBehaviours(game.host().behaviours());
        registerReaderSettingsBehaviours(game.host().behaviours());
        services.files.texts[std::string(TEST_SCENARIO)] =
            contentText("AssetBundles/quests/TEST_QUESTS.xml");
        services.files.texts[std::string(CLARK)] =
            contentText("AssetBundles/quests/KAPITAN_KLARK.xml");
        services.files.texts[std::string(LAST_ESCAPE)] = lastEscapeQuests();
        PrefsControl::setPrefsLoaded(true);
        PrefsControl::savePlayerPref(PrefsEnum::NICK, "Яна");
        Settings::running().inkBottleNum = BOTTLE;
        Settings::running().inkReloadTimeSeconds = 1800;
        LiveScenarios scenarios;
        for (const std::string_view name : {TEST_SCENARIO, CLARK, ESCAPE, LAST_ESCAPE}) {
            scenarios.push_back(newScenario(name));
        }
        GameControl::updateScenarios(std::move(scenarios));
        game.load("ScenarioScene");
        MessageControl::startMainScene();
        GameControl::setLoading(false);
        game.frames(1);
    }

    // The scenario as a new player's save builds it: every playable chapter, numbered from 1.
    static std::unique_ptr<Scenario> newScenario(std::string_view name) {
        auto scenario = std::make_unique<Scenario>(std::string(name), 0);
        std::int32_t id = 0;
        for (const QuestData& quest : GameStaticData::getScenario(name).quests) {
            if (quest.stage == QuestStageEnum::IN_PREPARATION) {
                continue;
            }
            scenario->addQuest(++id, quest.name, 0, false, {}, "", std::nullopt, std::nullopt,
                               std::nullopt);
        }
        return scenario;
    }

    static Scenario& scenario(std::string_view name) {
        for (const auto& one : *GameControl::getScenarios()) {
            if (one->getName() == name) {
                return *one;
            }
        }
        throw GameError("No live scenario " + std::string(name));
    }
    static Quest& quest(std::string_view name) {
        Quest* found = GameControl::getQuestByName(name);
        if (found == nullptr) {
            throw GameError("No live quest " + std::string(name));
        }
        return *found;
    }

    // The scenario's quest list on the main screen, as opening the scenario builds it.
    void showRows(std::string_view scenarioName) {
        GameControl::showQuestsOfScenario(scenario(scenarioName));
        game.frames(2);
    }
    // A tap on the row's name, the part of the row that is the tap on the quest.
    void tapRow(const Quest& row) {
        ASSERT_NE(row.getInstance(), nullptr) << row.getName() << " has no row";
        game.host().tap(*row.getInstance()->findPath("MainPart/TextName"));
        game.frames(1);
    }
    // Puts the balances at these values without reporting anything.
    void setBalances(std::int32_t ink, std::int32_t money) {
        GameControl::setLoading(true);
        GameControl::loadInk(ink);
        GameControl::loadMoney(money);
        GameControl::setLoading(false);
    }
    static std::int32_t ink() { return GameControl::getValue(ValueTypeEnum::INK); }
    static std::int32_t money() { return GameControl::getValue(ValueTypeEnum::MONEY); }
    static std::int32_t totalScore() { return GameControl::getValue(ValueTypeEnum::SCORE); }

    // The end of a run as the hand-over reports it: the result under "questResult", and for
    // a passed run the quest's own item descriptions.
    void endRun(Quest& target, QuestEndState result, std::vector<std::int32_t> steps,
                std::vector<ChangedItemObj> items = {}) {
        QuestDataControl::Parameters parameters;
        parameters["questResult"] = std::string(toString(result));
        std::vector<ItemObj> descriptions;
        if (result == QuestEndState::PASSED) {
            if (const auto* described = MiniQuestCatalog::instance()
                                            .getQuest(target.getName())
                                            .getItemsDescriptions()) {
                descriptions = *described;
            }
        }
        target.questEndCallback(parameters, items, descriptions, steps);
        game.frames(1);
    }

    // --- The dialog box and the toast of the main scene -------------------------------
    [[nodiscard]] bool dialogShown() const { return game.isActive(DIALOG); }
    [[nodiscard]] std::string dialogTitle() const { return game.text(DIALOG_TITLE); }
    [[nodiscard]] std::string dialogText() const { return game.text(DIALOG_TEXT); }
    [[nodiscard]] std::string yesLabel() const { return game.text(DIALOG_YES); }
    [[nodiscard]] std::string noLabel() const { return game.text(DIALOG_NO); }
    [[nodiscard]] bool noShown() const { return game.isActive(DIALOG_NO); }
    void tapYes() {
        game.tap(DIALOG_YES);
        game.frames(2);
    }
    void tapNo() {
        game.tap(DIALOG_NO);
        game.frames(2);
    }
    [[nodiscard]] bool toastShown() const { return MessageControl::isToastShowing(); }
    [[nodiscard]] std::string toastText() const { return game.text(TOAST_TEXT); }

    [[nodiscard]] std::vector<RecordingBackendEvents::Sent> sent(EventEnum event) const {
        return events.of(event);
    }

    HeadlessGame game;
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
    TtfFontMetrics metrics;
    FakeQuestServices services;
    CatalogueScenarioLookup catalogueLookup;
    Binding<ScenarioLookup> catalogueLookupBinding{catalogueLookup};
    GameControlQuestRecords questRecords;
    Binding<QuestProgressRecords> questRecordsBinding{questRecords};
    RecordingBackendEvents events;
    Binding<BackendEventSink> eventsBinding{events};
    RecordingItemAnalytics items;
    Binding<ItemAnalytics> itemsBinding{items};
    RecordingBeaconAnalytics beacon;
    Binding<BeaconAnalytics> beaconBinding{beacon};
    RecordingGameSaver saver;
    Binding<GameSaver> saverBinding{saver};
    ScriptedAdvertising ads;
    // Optional, so a test can take a port away.
    std::optional<Binding<Advertising>> adsBinding{std::in_place, ads};
    ScriptedRatePrompts prompts;
    std::optional<Binding<RatePrompts>> promptsBinding{std::in_place, prompts};
};

// An event's parameter, or "<missing>".
inline std::string parameter(const RecordingBackendEvents::Sent& sent, std::string_view key) {
    const std::string* value = sent.parameters.find(key);
    return value != nullptr ? *value : std::string("<missing>");
}

}  // namespace inkvale::test
