#pragma once

#include <string>

#include "platform/remoteconfig/RemoteConfigService.h"

namespace inkvale {

// Copies the remotely configured advertising values into the running Settings, so ads and
// promotions can be tuned without a new build. Values live in memory only: each run starts
// from the built-in defaults until the service reports.
//
// Created by app/ with the platform's remote-configuration service, which it observes and
// which must outlive it; it listens to both of the service's notices for its life.
class RemoteSettingsLoader {
public:
    explicit RemoteSettingsLoader(RemoteConfigService& service);
    ~RemoteSettingsLoader();
    RemoteSettingsLoader(const RemoteSettingsLoader&) = delete;
    RemoteSettingsLoader& operator=(const RemoteSettingsLoader&) = delete;

    // Reads the eight keys in their fixed order, each with its field's current value as the
    // default, storing each at once; logs the result and then clears the placement flags if
    // the campaign changed. A failure is logged as an error; the fields stored before it
    // keep their new values.
    void updateSettings();
    // When LAST_PARTNER_PROMO_NAME differs from CURRENT_PARTNER_PROMO_NAME: stores the
    // current name and deletes every placement's "presented" flag.
    static void clearPlacementsPresentInfoIfNeeded();

    // "True" / "False", as the log lines write flags.
    [[nodiscard]] static std::string flagText(bool value);

private:
    void onUpdated();
    void onCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

    RemoteConfigService& service_;
    RemoteConfigService::SubscriptionId updated_ = 0;
    RemoteConfigService::SubscriptionId completed_ = 0;
};

}  // namespace inkvale
