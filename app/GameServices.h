#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace inkvale {

class AnalyticsBinding;
class AssetLoader;
class FileRemoteConfig;
class HouseAdsService;
class PartnerAdControl;
class PurchasePromotionStore;
class RemoteSettingsLoader;
class SandboxStore;
class BackgroundMusicLoader;
class BundleCache;
class CatalogueScenarioLookup;
class CurlHttpClient;
class DiskDataFolder;
class EngineHost;
class FileKeyValueStore;
class GameControlQuestRecords;
class HttpFramePump;
class InternetChecker;
class JsonLinesBeaconAnalytics;
class JsonLinesItemAnalytics;
class LocalDeviceIdentity;
class OsNetworkReachability;
class PrefsStartQuestFlag;
class TcpPingService;

// The local implementations of the platform services for one run of the game, created and
// bound into the current Process in the order they need each other, and unbound in reverse
// when the run ends. The window and the headless runs share it, so a script plays the game
// with the same services a player has.
//
// `serverArguments` are the command line's "--server", "--asset-server" and
// "--ping-target" options (with their values); the settings file in the data folder is read
// first. GameError naming the option, file or key when one is not usable.
class GameServices {
public:
    GameServices(EngineHost& host, const std::filesystem::path& dataFolder,
                 const std::vector<std::string>& serverArguments);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

private:
    // The data folder and the device as the services above the platform see them; first, so
    // they outlive everything that reads or writes through them.
    std::unique_ptr<DiskDataFolder> dataFolder_;
    std::unique_ptr<LocalDeviceIdentity> device_;
    std::unique_ptr<FileKeyValueStore> localStore_;
    std::unique_ptr<AssetLoader> assets_;
    std::unique_ptr<CatalogueScenarioLookup> scenarios_;
    std::unique_ptr<PrefsStartQuestFlag> startQuestFlag_;
    std::unique_ptr<GameControlQuestRecords> questRecords_;
    std::unique_ptr<JsonLinesBeaconAnalytics> beacon_;
    std::unique_ptr<JsonLinesItemAnalytics> items_;
    std::unique_ptr<CurlHttpClient> http_;
    std::unique_ptr<HttpFramePump> pump_;
    std::unique_ptr<OsNetworkReachability> reachability_;
    std::unique_ptr<TcpPingService> ping_;
    std::unique_ptr<InternetChecker> internet_;
    std::unique_ptr<BundleCache> bundleCache_;
    std::unique_ptr<BackgroundMusicLoader> music_;
    std::unique_ptr<AnalyticsBinding> analytics_;
    std::unique_ptr<SandboxStore> store_;
    std::unique_ptr<PurchasePromotionStore> promotions_;
    std::unique_ptr<HouseAdsService> ads_;
    std::unique_ptr<PartnerAdControl> partnerAds_;
    std::unique_ptr<FileRemoteConfig> remoteConfig_;
    std::unique_ptr<RemoteSettingsLoader> remoteSettings_;
};

}  // namespace inkvale
