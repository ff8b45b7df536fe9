#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace inkvale {

// The settings that change while the game runs (loaded preferences, the shop, remote
// settings), with their values at start. One set per process, reached through
// Settings::running().
struct SettingsRunningValues {
    std::int32_t inkBottleNum = 0;          // from the BOTTLE_SIZE preference at load
    std::int32_t inkReloadTimeSeconds = 0;  // from the TIME_RELOAD preference at load
    bool adBlocked = false;
    std::int32_t SHOW_AD_AFTER = 150;
    bool SHOW_PARTNER_PROMO_TO_PURCHASERS = true;
    bool IN_QUEST_ADS_ENABLED = false;
    std::int32_t AD_SHOW_TIME_LIMIT_SECONDS = 300;
    std::string CURRENT_PARTNER_PROMO_NAME;
    std::vector<std::string> LIST_OF_ALLOWED_PLACEMENTS;
    std::int32_t MIN_APP_VERSION_FOR_PROMO = 100000;
    std::int32_t REWARDED_AD_RELOAD_TIME = 600;  // seconds
    // The store page the rate-the-app offer opens instead of Settings::DEFAULT_RATE_URL.
    std::optional<std::string> RATE_URL;
};

}  // namespace inkvale
