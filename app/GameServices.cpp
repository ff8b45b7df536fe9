#include "GameServices.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "AuthorRunSaver.h"
#include "FocusSaves.h"
#include "ScenarioBackgroundSprites.h"
#include "catalogue/CatalogueScenarioLookup.h"
#include "catalogue/GameControl.h"
#include "catalogue/GameControlQuestRecords.h"
#include "extras/BetaTestSettings.h"
#include "extras/LocalPushNotifControl.h"
#include "extras/LocalPushNotifOpenedControl.h"
#include "extras/MusicControl.h"
#include "extras/ParticleControl.h"
#include "extras/PlayerLearning.h"
#include "extras/PlayerShopLearning.h"
#include "extras/RichTextLinkHandler.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "persistence/PrefsStartQuestFlag.h"
#include "platform/DiskDataFolder.h"
#include "platform/FileKeyValueStore.h"
#include "platform/LocalDeviceIdentity.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/ads/PurchasePromotionStore.h"
#include "platform/analytics/JsonLinesBeaconAnalytics.h"
#include "platform/analytics/JsonLinesItemAnalytics.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/cloud/ScriptedCloudService.h"
#include "platform/engine/EngineHost.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/http/OsNetworkReachability.h"
#include "platform/http/TcpPingService.h"
#include "platform/log/MessageBoxPresenter.h"
#include "platform/log/SimpleLogger.h"
#include "platform/log/ToastPresenter.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/RoutineWait.h"
#include "platform/notifications/FileNotificationService.h"
#include "platform/purchases/SandboxStore.h"
#include "platform/remoteconfig/FileRemoteConfig.h"
#include "rating/RatingRatePrompts.h"
#include "reader/BackButtonClickedInQuestAttacher.h"
#include "reader/MQR.h"
#include "saves/Loader.h"
#include "saves/SaveLoader.h"
#include "saves/SaveLoaderGameSaver.h"
#include "server/AnalyticsBinding.h"
#include "server/AnalyticsClient.h"
#include "server/AssetLoader.h"
#include "server/BackendAddresses.h"
#include "server/BackgroundMusicLoader.h"
#include "server/BundleCache.h"
#include "server/InternetChecker.h"
#include "server/MusicBundle.h"
#include "server/PromotionClient.h"
#include "server/RemoteSettingsLoader.h"
#include "server/ScoreClient.h"
#include "server/ServerSettings.h"
#include "shop/AdsControl.h"
#include "shop/AdsControlAdvertising.h"
#include "shop/EMPurchaser.h"
#include "shop/PartnerAdControl.h"
#include "ui/DialogBoxImageEnum.h"
#include "ui/MessageControl.h"
#include "ui/MessageControlPresenters.h"
#include "ui/SceneControl.h"

namespace inkvale {

namespace {

Routine deliverDueNotifications(FileNotificationService& notifications) {
    co_await nextFrame();
    try {
        notifications.deliverDue(Binding<ToastPresenter>::bound());
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during delivering the local notifications", failure);
    }
}

}  // namespace

namespace {

// The device key-value store's file in the data folder.
constexpr const char* LOCAL_PREFS_FILE = "local_prefs.json";

// Whether a yes-button picture shows in its gold form. The gold preferences are player
// preferences, readable only once the save has filled them in.
bool isGold(DialogBoxImageEnum picture) {
    if (!PrefsControl::prefsLoaded()) {
        return false;
    }
    switch (picture) {
        case DialogBoxImageEnum::INK:
            return PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_INK);
        case DialogBoxImageEnum::BOOKMARK:
            return PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_BOOKMARK);
        case DialogBoxImageEnum::EYE:
            return PrefsControl::getPlayerPrefBool(PrefsEnum::GOLD_EYE);
        default:
            return false;
    }
}

// A log-out while the settings are open closes them: the screen behind them changes.
void closeSettings() {
    if (InterfaceControl::isSettingsOpened()) {
        InterfaceControl::hideSettings();
    }
}

}  // namespace

GameServices::GameServices(EngineHost& host, const std::filesystem::path& dataFolder,
                           const std::vector<std::string>& serverArguments, PlayerSave playerSave,
                           const std::optional<std::filesystem::path>& cloudFolder)
    : dataFolder_(std::make_unique<DiskDataFolder>(dataFolder)),
      dataFolderBinding_(std::in_place, *dataFolder_),
      device_(std::make_unique<LocalDeviceIdentity>()) {
    ServerSettings::install(ServerSettings::fromArguments(serverArguments, dataFolder_.get()));
    const ServerSettings& server = ServerSettings::current();

    // Preferences: the device store is a file of its own; the player's live in memory and
    // in the save.
    localStore_ = std::make_unique<FileKeyValueStore>(
        *dataFolder_, LOCAL_PREFS_FILE,
        [](const std::string& problem) { SimpleLogger::Error(problem); });
    localStoreBinding_.emplace(*localStore_);

    // The quest engine's ports: quest files from the content bundles, the catalogue's
    // scenarios, the prequel flag, and toasts through the scene's message controller, which
    // shows the logger's message boxes too.
    assets_ = std::make_unique<AssetLoader>(host.contentFiles());
    questFilesBinding_.emplace(*assets_);
    backgrounds_ = std::make_unique<ScenarioBackgroundSprites>(*assets_);
    backgroundsBinding_.emplace([backgrounds = backgrounds_.get()](std::string_view imageName) {
        return backgrounds->spritePath(imageName);
    });
    scenarios_ = std::make_unique<CatalogueScenarioLookup>();
    scenariosBinding_.emplace(*scenarios_);
    startQuestFlag_ = std::make_unique<PrefsStartQuestFlag>();
    startQuestFlagBinding_.emplace(*startQuestFlag_);
    toastsBinding_.emplace(MessageControl::presenters());
    messageBoxesBinding_.emplace(MessageControl::presenters());
    goldQueryBinding_.emplace(&isGold);

    // The hand-over reaches the quest records through the catalogue; leaving the main
    // screen stops and restarts the ink timer.
    questRecords_ = std::make_unique<GameControlQuestRecords>();
    questRecordsBinding_.emplace(*questRecords_);
    timerDisplayBinding_.emplace(&GameControl::handleTimerOnDisplayChange);

    readerBackBinding_.emplace(&BackButtonClickedInQuestAttacher::buttonBackClickedAction);
    betaTestsBinding_.emplace(
        [] { return BetaTestSettings::isTestsEnabled() || SaveLoader::betaTestsEnabled(); });
    settingsPanelBinding_.emplace(&closeSettings);
    learningBinding_.emplace([] { PlayerLearning::instance().startLearning(); });
    letterLinksBinding_.emplace(&RichTextLinkHandler::attachTo);
    effectsBinding_.emplace(&ParticleControl::stopEmitting, &ParticleControl::startEmitting);

    // The two platform analytics services write JSON lines into the data folder.
    beacon_ = std::make_unique<JsonLinesBeaconAnalytics>(dataFolder);
    beaconBinding_.emplace(*beacon_);
    items_ = std::make_unique<JsonLinesItemAnalytics>(dataFolder);
    itemsBinding_.emplace(*items_);

    // The network: one HTTP client polled every frame, the connectivity probe, the cached
    // music download and the analytics client.
    http_ = std::make_unique<CurlHttpClient>();
    pump_ = std::make_unique<HttpFramePump>(host.loop(), *http_);
    reachability_ = std::make_unique<OsNetworkReachability>();
    ping_ = std::make_unique<TcpPingService>();
    internet_ = std::make_unique<InternetChecker>(host.loop(), *reachability_, *ping_,
                                                  server.pingHost(), server.pingPort());
    bundleCache_ = std::make_unique<BundleCache>(*dataFolder_, MusicBundle::MAX_ARCHIVE_BYTES);
    music_ = std::make_unique<BackgroundMusicLoader>(
        *http_, *bundleCache_, server.assetServerHost(),
        [] { return PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID); });
    musicBinding_.emplace(*music_);
    // The music and sounds: the menu theme from the first frame, each released scenario
    // shown plays its track from the music bundle.
    musicControl_ = std::make_unique<MusicControl>(
        host.loop(), [assets = assets_.get()](BackgroundMusicLoader::Callback callback) {
            return assets->loadBackgroundMusic(std::move(callback));
        });
    musicControlBinding_.emplace(*musicControl_);
    scenarioMusicBinding_.emplace(
        [music = musicControl_.get()](std::string_view name) { music->playMusic(name); });
    pageSoundBinding_.emplace([music = musicControl_.get()] { music->playPageSlipSound(); });
    // The prequel forces its default track over the menu theme playing when it opens.
    startQuestSoundsBinding_.emplace(
        [music = musicControl_.get()] { music->playDefaultMusic(true); },
        [music = musicControl_.get()](std::string_view name) { music->playMusic(name); },
        [music = musicControl_.get()] { music->playMightClick(); },
        [music = musicControl_.get()] { music->playPageSlipSound(); });
    analytics_ = std::make_unique<AnalyticsBinding>(*http_, BackendAddresses(server), *dataFolder_,
                                                    *device_);
    // The rating screen's pages.
    scores_ = std::make_unique<ScoreClient>(*http_, BackendAddresses(server));
    scoresBinding_.emplace(*scores_);
    userIdReceiverBinding_.emplace([](const std::string& id) { GameControl::loadUserId(id); });
    // The promotions on the essence packs: the shop puts them on its packs, the main screen
    // invites the player to the shop after a load while any runs.
    promotionClient_ = std::make_unique<PromotionClient>(
        *http_, BackendAddresses(server).promotions(), host.loop());
    promotionClientBinding_.emplace(*promotionClient_);
    promotionsCheckBinding_.emplace(
        [client = promotionClient_.get()](GameControl::PromotionsReceived received) {
            client->checkForPromotionsOnServer(std::move(received));
        });
    shopStartPageBinding_.emplace([](std::int32_t page) { ShopControl::setStartPageIdx(page); });
    shopLearningBinding_.emplace([] { PlayerShopLearning::startLearning(); });
    // Requests on the wire, and the routines that go on with their answers.
    outstandingBinding_.emplace([this] {
        return static_cast<std::size_t>(std::max(http_->inFlight(), 0)) +
               analytics_->client().waitingRoutines() + scores_->waitingRoutines() +
               promotionClient_->requestsRunning();
    });

    // The sandbox store sells the essence packs; the game listens for its purchases from the
    // first frame, so a purchase nobody received in an earlier run is granted now.
    store_ = std::make_unique<SandboxStore>(host.contentFiles(), *dataFolder_, host.loop(),
                                            host.scenes());
    try {
        store_->initialize();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("The sandbox store could not open", failure);
    }
    storeBinding_.emplace(*store_);
    EMPurchaser::subscribe();

    // The cloud: the local folder every data folder of the user shares, or the scripted one.
    if (cloudFolder) {
        std::error_code made;
        std::filesystem::create_directories(*cloudFolder, made);
        if (made) {
            SimpleLogger::Error("The cloud folder " + cloudFolder->string() +
                                " could not be made: " + made.message());
        }
        auto local = std::make_unique<LocalCloudService>(host.loop(), host.scenes(), *cloudFolder);
        local->rememberAccountIn(*localStore_);
        cloud_ = std::move(local);
    } else {
        cloud_ = std::make_unique<ScriptedCloudService>(host.loop());
    }
    cloudBinding_.emplace(*cloud_);

    // House ads, whose purchase promotions buy through the store; no network, no video.
    promotions_ = std::make_unique<PurchasePromotionStore>(*store_);
    HouseAdsConfig adsConfig;
    adsConfig.networkAvailable = [] { return InternetChecker::internetAvailable(); };
    ads_ = std::make_unique<HouseAdsService>(host.loop(), host.scenes(), std::move(adsConfig));
    ads_->setStore(promotions_.get());
    adsBinding_.emplace(*ads_);
    // Test mode follows the beta-test switch, which does not exist yet.
    partnerAds_ = std::make_unique<PartnerAdControl>(*ads_, false);
    // The ad gates look for their adapter once; the main screen will do this when it opens,
    // until then the reader's rewarded videos need it from the start.
    AdsControl::setUp();
    advertising_ = std::make_unique<AdsControlAdvertising>();
    advertisingBinding_.emplace(*advertising_);

    ratePrompts_ = std::make_unique<RatingRatePrompts>();
    ratePromptsBinding_.emplace(*ratePrompts_);

    // Remote settings from the data folder's "remote_settings.json"; why a bad one is not
    // used goes to the log.
    remoteConfig_ = std::make_unique<FileRemoteConfig>(dataFolder, [](const std::string& problem) {
        SimpleLogger::Log(LogType::ERRORS, "The remote settings file is not used: " + problem);
    });
    remoteSettings_ = std::make_unique<RemoteSettingsLoader>(*remoteConfig_);
    remoteConfig_->refresh();

    // Local notifications: the schedule kept in the data folder, delivered at the next start
    // (the first frame, so the toasts show over the main screen and a gift opened while the
    // save loads is stacked until loading ends); the main screen schedules the set when the
    // game goes away and cancels it when it comes back.
    notifications_ = std::make_unique<FileNotificationService>(
        *dataFolder_, [&loop = host.loop()] { return loop.timeSource().utcNow(); });
    notificationsBinding_.emplace(*notifications_);
    notificationOpened_ = std::make_unique<LocalPushNotifOpenedControl>(*notifications_);
    localNotificationsBinding_.emplace(
        [] { LocalPushNotifControl::cancelAll(); },
        [] { LocalPushNotifControl::createLocalPushNotifications(); },
        [service = notifications_.get()](int number) { service->setBadgeNumber(number); });
    notificationRoutines_ = std::make_unique<RoutineRunner>(host.loop());
    notificationRoutines_->start(deliverDueNotifications(*notifications_));

    // The player's save: written by SaveLoader and read again by Loader, or, for an author's
    // run, never written. Losing the focus and quitting save the game.
    if (playerSave == PlayerSave::LOADED_AND_WRITTEN) {
        saver_ = std::make_unique<SaveLoaderGameSaver>();
        reloadBinding_.emplace([] { Loader::initLoading(); });
    } else {
        saver_ = std::make_unique<AuthorRunSaver>();
    }
    saverBinding_.emplace(*saver_);
    focusSaves_ = std::make_unique<FocusSaves>();
}

void GameServices::finishBeforeQuit(GameLoop& loop) const {
    analytics_->client().finishBeforeQuit(loop);
}

// Members end in reverse order, each binding before what it binds.
GameServices::~GameServices() = default;

}  // namespace inkvale
