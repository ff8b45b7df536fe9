/*
 * Keeps the running settings in step with the remote configuration service. The constructor
 * subscribes to two notices; the updated one reloads at once, while the completed one reloads just
 * when nothing changed, so a single fetch isn't applied twice. A reload writes straight into the
 * shared object behind Settings::running(), then compares the campaign name there with the one
 * stored in the preferences and drops the placement flags when they differ.
 */
#include "server/RemoteSettingsLoader.h"

#include <exception>
#include <string_view>

#include "catalogue/PlacementEnum.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"

namespace inkvale {

namespace {

// Commas go between names, with none at the ends: {"A","B"} gives "A,B", and an empty list gives
// an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += names[i];
    }
    return text;
}

}  // namespace

// Both callbacks capture this, so the object must stay at one address for as long as the
// subscriptions last.
RemoteSettingsLoader::RemoteSettingsLoader(RemoteConfigService& service) : service_(service) {
    updated_ = service_.onUpdated([this] { onUpdated(); });
    completed_ = service_.onCompleted([this](bool fromServer, bool changed, int response) {
        onCompleted(fromServer, changed, response);
    });
}

// Without these calls the service, which outlives the loader, would keep callbacks into a
// destroyed object.
RemoteSettingsLoader::~RemoteSettingsLoader() {
    service_.unsubscribe(updated_);
    service_.unsubscribe(completed_);
}

std::string RemoteSettingsLoader::flagText(bool value) {
    return std::string(value ? PrefsControl::TRUE_TEXT : PrefsControl::FALSE_TEXT);
}

void RemoteSettingsLoader::onUpdated() {
    SimpleLogger::Log(LogType::INFO, "Remote settings updated");
    updateSettings();
}

void RemoteSettingsLoader::onCompleted(bool wasUpdatedFromServer, bool settingsChanged,
                                       int serverResponse) {
    SimpleLogger::Log(LogType::INFO, "Remote settings update completed: wasUpdatedFromServer=" +
                                         flagText(wasUpdatedFromServer) +
                                         ", settingsChanged=" + flagText(settingsChanged) +
                                         ", serverResponse=" + std::to_string(serverResponse));
    // A change has been applied by the updated notice already.
    if (!settingsChanged) {
        updateSettings();
    }
}

void RemoteSettingsLoader::updateSettings() {
    try {
        SettingsRunningValues& s = Settings::running();
        // Passing the field's present value as the default means a key the service can't supply
        // leaves that field as it was.
        s.SHOW_PARTNER_PROMO_TO_PURCHASERS = service_.getBool("SHOW_PARTNER_PROMO_TO_PURCHASERS",
                                                              s.SHOW_PARTNER_PROMO_TO_PURCHASERS);
        s.IN_QUEST_ADS_ENABLED = service_.getBool("IN_QUEST_ADS_ENABLED", s.IN_QUEST_ADS_ENABLED);
        s.AD_SHOW_TIME_LIMIT_SECONDS =
            service_.getInt("AD_SHOW_TIME_LIMIT_SECONDS", s.AD_SHOW_TIME_LIMIT_SECONDS);
        // The default here is an empty text, not the present list, so falling back to it does not
        // keep the earlier placements.
        const std::string placements = service_.getString("LIST_OF_ALLOWED_PLACEMENTS", "");
        std::vector<std::string> list;
        for (const std::string_view piece : TextUtil::split(placements, ',')) {
            // The pieces are views, so they are copied into owning strings before the local text
            // goes away.
            list.emplace_back(piece);
        }
        s.LIST_OF_ALLOWED_PLACEMENTS = std::move(list);
        s.CURRENT_PARTNER_PROMO_NAME =
            service_.getString("CURRENT_PARTNER_PROMO_NAME", s.CURRENT_PARTNER_PROMO_NAME);
        s.MIN_APP_VERSION_FOR_PROMO =
            service_.getInt("MIN_APP_VERSION_FOR_PROMO", s.MIN_APP_VERSION_FOR_PROMO);
        s.SHOW_AD_AFTER = service_.getInt("SHOW_AD_AFTER", s.SHOW_AD_AFTER);
        s.REWARDED_AD_RELOAD_TIME =
            service_.getInt("REWARDED_AD_RELOAD_TIME", s.REWARDED_AD_RELOAD_TIME);

        SimpleLogger::Log(
            LogType::INFO,
            "Settings after loading: SHOW_PARTNER_PROMO_TO_PURCHASERS=" +
                flagText(s.SHOW_PARTNER_PROMO_TO_PURCHASERS) +
                ", IN_QUEST_ADS_ENABLED=" + flagText(s.IN_QUEST_ADS_ENABLED) +
                ", AD_SHOW_TIME_LIMIT_SECONDS=" + std::to_string(s.AD_SHOW_TIME_LIMIT_SECONDS) +
                ", LIST_OF_ALLOWED_PLACEMENTS=" + joined(s.LIST_OF_ALLOWED_PLACEMENTS) +
                ", CURRENT_PARTNER_PROMO_NAME=" + s.CURRENT_PARTNER_PROMO_NAME +
                ", MIN_APP_VERSION_FOR_PROMO=" + std::to_string(s.MIN_APP_VERSION_FOR_PROMO));
        // Must follow the store of CURRENT_PARTNER_PROMO_NAME, which it reads back from the
        // running settings. Being inside the try, its exceptions are logged here too.
        clearPlacementsPresentInfoIfNeeded();
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during remote settings loading", failure);
    }
}

void RemoteSettingsLoader::clearPlacementsPresentInfoIfNeeded() {
    const std::string& current = Settings::running().CURRENT_PARTNER_PROMO_NAME;
    if (PrefsControl::getLocalPlayerPrefString(PrefsEnum::LAST_PARTNER_PROMO_NAME) == current) {
        return;
    }
    SimpleLogger::Log(LogType::INFO, "Clearing placements show info from memory");
    // Remembering the name makes the next call return early. With "A" stored and "B" current, this
    // saves "B" and deletes the flags; a second call finds "B" on both sides and keeps whatever
    // was recorded since.
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_PARTNER_PROMO_NAME, current);
    for (const PlacementEnum placement : allPlacementEnums()) {
        PrefsControl::deleteLocalPlayerPref(toString(placement));
    }
}

}  // namespace inkvale
