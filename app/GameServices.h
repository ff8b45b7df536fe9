#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/Scenario.h"
#include "catalogue/ScenarioBackgrounds.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/engine/OutstandingRequests.h"
#include "reader/MQR.h"
#include "reader/StartQuestMQR.h"
#include "saves/AuthenticationControl.h"
#include "saves/SaveLoader.h"
#include "server/AnalyticsClient.h"
#include "shop/ShopControl.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"

namespace inkvale {

class Advertising;
class AdsControlAdvertising;
class AdvertisingService;
class AnalyticsBinding;
class AssetLoader;
class BackgroundMusicLoader;
class BeaconAnalytics;
class BundleCache;
class CatalogueScenarioLookup;
class CloudSaveService;
class CurlHttpClient;
class DataFolder;
class DiskDataFolder;
class EngineHost;
class FileKeyValueStore;
class FileNotificationService;
class FileRemoteConfig;
class FocusSaves;
class GameLoop;
class GameSaver;
class GameControlQuestRecords;
class HouseAdsService;
class HttpFramePump;
class InternetChecker;
class ItemAnalytics;
class JsonLinesBeaconAnalytics;
class JsonLinesItemAnalytics;
class LocalDeviceIdentity;
class LocalNotificationService;
class LocalPushNotifOpenedControl;
class MessageBoxPresenter;
class MusicControl;
class OsNetworkReachability;
class PartnerAdControl;
class PrefsStartQuestFlag;
class PromotionClient;
class PurchasePromotionStore;
class PurchaseService;
class QuestFileSource;
class QuestProgressRecords;
class RatePrompts;
class RatingRatePrompts;
class RemoteSettingsLoader;
class RoutineRunner;
class SandboxStore;
class ScoreClient;
class ScenarioBackgroundSprites;
class ScenarioLookup;
class StartQuestFlag;
class TcpPingService;
class ToastPresenter;

// The local implementations of the platform services for one run of the game, created and
// bound into the current Process in the order they need each other. The window and the
// headless runs share it, so a script plays the game with the same services a player has.
//
// Each service is a member followed by the member that binds it, in the order they are made;
// members end in reverse, so every binding ends before what it binds and before what was
// bound ahead of it, also when the constructor throws half-way. There is no hand-written
// unbinding. (The connectivity probe, the analytics client with the logger's error reports
// and the partner ad control bind themselves for their own lives.)
//
// `serverArguments` are the command line's "--server", "--asset-server" and
// "--ping-target" options (with their values); the settings file in the data folder is read
// first. GameError naming the option, file or key when one is not usable.
//
// The player's save: SaveLoader writes it into the data folder whenever the game saves (the
// end of a quest run, a lost focus, the quit), and a reload goes through Loader. An author's
// run of one quest (PlayerSave::NOT_WRITTEN) plays a player made up for the run, so its saves
// are logged and dropped and the player's own save stays as it was.
//
// `cloudFolder` is the local cloud's folder (made when missing; one that cannot be made is
// logged and every sign-in then fails, naming it); without one the scripted cloud is bound,
// which the automation script answers (headless runs without --cloud-dir).
class GameServices {
public:
    enum class PlayerSave { LOADED_AND_WRITTEN, NOT_WRITTEN };

    GameServices(EngineHost& host, const std::filesystem::path& dataFolder,
                 const std::vector<std::string>& serverArguments,
                 PlayerSave playerSave = PlayerSave::LOADED_AND_WRITTEN,
                 const std::optional<std::filesystem::path>& cloudFolder = std::nullopt);
    ~GameServices();

    // Before the game ends: the analytics client reports the quit, writes its queue and
    // waits at most 2 s on the loop for the batches in flight (the rest stay on disk for
    // the next run).
    void finishBeforeQuit(GameLoop& loop) const;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

private:
    // The data folder and the device as the services above the platform see them; first, so
    // they outlive everything that reads or writes through them.
    std::unique_ptr<DiskDataFolder> dataFolder_;
    std::optional<Binding<DataFolder>> dataFolderBinding_;
    std::unique_ptr<LocalDeviceIdentity> device_;

    // Preferences: the device store is a file of its own.
    std::unique_ptr<FileKeyValueStore> localStore_;
    std::optional<PrefsControl::LocalStoreBinding> localStoreBinding_;

    // The quest engine's ports, and the scene's message controller as the toasts and the
    // logger's message boxes.
    std::unique_ptr<AssetLoader> assets_;
    std::optional<Binding<QuestFileSource>> questFilesBinding_;
    // The scenario pictures of the same bundles, for the main screen and the picker.
    std::unique_ptr<ScenarioBackgroundSprites> backgrounds_;
    std::optional<ScenarioBackgrounds::SourceBinding> backgroundsBinding_;
    std::unique_ptr<CatalogueScenarioLookup> scenarios_;
    std::optional<Binding<ScenarioLookup>> scenariosBinding_;
    std::unique_ptr<PrefsStartQuestFlag> startQuestFlag_;
    std::optional<Binding<StartQuestFlag>> startQuestFlagBinding_;
    std::optional<Binding<ToastPresenter>> toastsBinding_;
    std::optional<Binding<MessageBoxPresenter>> messageBoxesBinding_;
    std::optional<MessageControl::GoldQueryBinding> goldQueryBinding_;

    // The hand-over's quest records and the ink timer's display switch.
    std::unique_ptr<GameControlQuestRecords> questRecords_;
    std::optional<Binding<QuestProgressRecords>> questRecordsBinding_;
    std::optional<SceneControl::TimerDisplayBinding> timerDisplayBinding_;

    // What the main screen reaches above its folder: the reader's back action for the back
    // key, the beta-test switch for the test award; and the account's log-out closes the
    // main screen's settings, where the account button is.
    std::optional<InterfaceControl::ReaderBackBinding> readerBackBinding_;
    std::optional<InterfaceControl::BetaTestsBinding> betaTestsBinding_;
    std::optional<AuthenticationControl::SettingsPanelBinding> settingsPanelBinding_;
    // The main-menu tutorial a new player gets at the end of a load.
    std::optional<GameControl::MainMenuLearningBinding> learningBinding_;
    // The thank-you letter's links.
    std::optional<InterfaceControl::LetterLinksBinding> letterLinksBinding_;
    // The main screen's gold sparks stop while something covers the screen.
    std::optional<SceneControl::MainScreenEffectsBinding> effectsBinding_;

    // The two platform analytics services.
    std::unique_ptr<JsonLinesBeaconAnalytics> beacon_;
    std::optional<Binding<BeaconAnalytics>> beaconBinding_;
    std::unique_ptr<JsonLinesItemAnalytics> items_;
    std::optional<Binding<ItemAnalytics>> itemsBinding_;

    // The network.
    std::unique_ptr<CurlHttpClient> http_;
    std::unique_ptr<HttpFramePump> pump_;
    std::unique_ptr<OsNetworkReachability> reachability_;
    std::unique_ptr<TcpPingService> ping_;
    std::unique_ptr<InternetChecker> internet_;
    std::unique_ptr<BundleCache> bundleCache_;
    std::unique_ptr<BackgroundMusicLoader> music_;
    std::optional<Binding<BackgroundMusicLoader>> musicBinding_;
    // The music and sounds; each released scenario shown plays its track.
    std::unique_ptr<MusicControl> musicControl_;
    std::optional<Binding<MusicControl>> musicControlBinding_;
    std::optional<MQR::PageSoundBinding> pageSoundBinding_;
    std::optional<StartQuestMQR::SoundsBinding> startQuestSoundsBinding_;
    std::optional<Scenario::MusicBinding> scenarioMusicBinding_;
    std::unique_ptr<AnalyticsBinding> analytics_;
    std::unique_ptr<ScoreClient> scores_;
    std::optional<Binding<ScoreClient>> scoresBinding_;
    std::optional<AnalyticsClient::UserIdReceiverBinding> userIdReceiverBinding_;
    std::unique_ptr<PromotionClient> promotionClient_;
    std::optional<Binding<PromotionClient>> promotionClientBinding_;
    std::optional<GameControl::PromotionsCheckBinding> promotionsCheckBinding_;
    std::optional<InterfaceControl::ShopStartPageBinding> shopStartPageBinding_;
    // The shop tutorial, which the shop starts for a new player.
    std::optional<ShopControl::ShopLearningBinding> shopLearningBinding_;
    // What a script's settle waits for; after the network, so it ends first.
    std::optional<OutstandingRequestsBinding> outstandingBinding_;

    // The store, and the ads whose purchase promotions buy through it.
    std::unique_ptr<SandboxStore> store_;
    std::optional<Binding<PurchaseService>> storeBinding_;

    // The cloud saved games and sign-in.
    std::unique_ptr<CloudSaveService> cloud_;
    std::optional<Binding<CloudSaveService>> cloudBinding_;
    std::unique_ptr<PurchasePromotionStore> promotions_;
    std::unique_ptr<HouseAdsService> ads_;
    std::optional<Binding<AdvertisingService>> adsBinding_;
    std::unique_ptr<PartnerAdControl> partnerAds_;
    // The ad gates as the quest rows and the scenarios reach them.
    std::unique_ptr<AdsControlAdvertising> advertising_;
    std::optional<Binding<Advertising>> advertisingBinding_;

    // The prompts after a first pass (the star window, the rate-the-app offer) for the
    // quest rows.
    std::unique_ptr<RatingRatePrompts> ratePrompts_;
    std::optional<Binding<RatePrompts>> ratePromptsBinding_;

    // Remote settings.
    std::unique_ptr<FileRemoteConfig> remoteConfig_;
    std::unique_ptr<RemoteSettingsLoader> remoteSettings_;

    // Local notifications kept in the data folder, the gift of an opened one, the main
    // screen's hook, and the delivery of the due ones on the first frame.
    std::unique_ptr<FileNotificationService> notifications_;
    std::optional<Binding<LocalNotificationService>> notificationsBinding_;
    std::unique_ptr<LocalPushNotifOpenedControl> notificationOpened_;
    std::optional<InterfaceControl::LocalNotificationsBinding> localNotificationsBinding_;
    std::unique_ptr<RoutineRunner> notificationRoutines_;

    // The player's save, written when the game saves and read again by a reload; the focus
    // and quit notices save it. Last, so nothing saves once what a save reads has gone.
    std::unique_ptr<GameSaver> saver_;
    std::optional<Binding<GameSaver>> saverBinding_;
    std::optional<SaveLoader::ReloadBinding> reloadBinding_;
    std::unique_ptr<FocusSaves> focusSaves_;
};

}  // namespace inkvale
