/*
 * Answers whether an interstitial, a rewarded video or a promotion may be shown now, and passes
 * the allowed ones to the adapter. The time of the last interstitial lives in the per-process
 * AdsState, while the warm-up counter and the promotion marks are kept through PrefsControl.
 * timeToAd raises ADS_COUNTER and isTimeForShowPromo reads the same counter, so promotions stay
 * closed until enough interstitials were asked for. The show methods log a std::exception instead
 * of passing it to their caller.
 */
#include "shop/AdsControl.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "catalogue/LocalDateTimeText.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "platform/loop/GameLoop.h"
#include "shop/PartnerAdControl.h"
#include "ui/MessageControl.h"

namespace inkvale {

namespace {

using namespace std::chrono;

// Far enough back that a pause of, say, 600 seconds has long passed when the first interstitial is
// due.
constexpr AdsControl::WallClock START_OF_2018{sys_days{year{2018} / January / 1}};

struct AdsState {
    PartnerAdControl* adapter = nullptr;
    AdsControl::WallClock lastTimeAdShown = START_OF_2018;
};

AdsState& state() {
    return Process::current().state<AdsState>();
}

std::int32_t dayOfMonth(AdsControl::WallClock time) {
    return static_cast<std::int32_t>(
        static_cast<unsigned>(year_month_day{floor<days>(time)}.day()));
}

}  // namespace

void AdsControl::setUp() {
    AdsState& s = state();
    s.adapter = PartnerAdControl::instance();
    if (s.adapter == nullptr) {
        SimpleLogger::Error("Partner ads control not found!");
    }
    s.lastTimeAdShown = START_OF_2018;
}

// Throws where isRewardedAdReady, with the same test, answers false; call it inside a try block,
// as the show methods do.
PartnerAdControl& AdsControl::adapter() {
    PartnerAdControl* found = state().adapter;
    // The control found at set-up may have gone since; a new one is not taken silently.
    if (found == nullptr || found != PartnerAdControl::instance()) {
        throw GameError("Partner ads control not found!");
    }
    return *found;
}

AdsControl::WallClock AdsControl::now() {
    return floor<seconds>(GameLoop::current().timeSource().localNow().wallClock());
}

AdsControl::WallClock AdsControl::lastTimeAdShown() {
    return state().lastTimeAdShown;
}

std::int64_t AdsControl::getTimePassedInSeconds(WallClock from) {
    // The difference is taken before rounding, so 10.9 s minus 5 s gives 5. A start in the future
    // gives a negative count: half a second ahead is -1.
    const auto passed =
        GameLoop::current().timeSource().localNow().wallClock() - system_clock::time_point(from);
    return floor<seconds>(passed).count();
}

// 754 seconds give (754 / 60) % 60 = 12 and 754 % 60 = 34, so "12 мин 34 сек".
std::string AdsControl::remainingTimeText(std::int64_t seconds) {
    // The minutes and seconds parts of the span, as a clock face shows them.
    const std::int64_t minutesPart = (seconds / 60) % 60;
    const std::int64_t secondsPart = seconds % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld мин %02lld сек", static_cast<long long>(minutesPart),
                  static_cast<long long>(secondsPart));
    return text;
}

void AdsControl::showAd(PlacementEnum placement, std::string_view questName,
                        std::string_view author) {
    try {
        if (timeToAd()) {
            // Recorded before the adapter is asked, so an attempt that throws also starts the
            // pause again.
            state().lastTimeAdShown = now();
            adapter().showAd(placement, questName, author, nullptr, nullptr, nullptr);
        }
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during quest ad", failure);
    }
}

// Not a plain query: during the warm-up a call adds one to the stored counter. With SHOW_AD_AFTER
// at 3, calls that find 0, 1 and 2 are refused and store 1, 2 and 3; the next one goes on to the
// pause test.
bool AdsControl::timeToAd() {
    const SettingsRunningValues& settings = Settings::running();
    const std::int32_t counter = PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER);
    if (counter < settings.SHOW_AD_AFTER) {
        PrefsControl::savePlayerPref(PrefsEnum::ADS_COUNTER, counter + 1);
        SimpleLogger::Log("Counter of ad increased and now=" + std::to_string(counter + 1));
        return false;
    }
    const WallClock last = state().lastTimeAdShown;
    if (getTimePassedInSeconds(last) >= settings.AD_SHOW_TIME_LIMIT_SECONDS) {
        return true;
    }
    SimpleLogger::Log("Last time ad shown time=" + LocalDateTimeText::format(last) +
                      ", showing time is not passed yet " +
                      std::to_string(settings.AD_SHOW_TIME_LIMIT_SECONDS));
    return false;
}

bool AdsControl::rewardedAdIsAllowed(bool showInfoMessage) {
    const std::string last =
        PrefsControl::getPlayerPrefString(PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME);
    if (last == PrefsControl::NOT_SET) {
        return true;
    }
    const std::int64_t passed = getTimePassedInSeconds(LocalDateTimeText::parse(last));
    const std::int64_t pause = Settings::running().REWARDED_AD_RELOAD_TIME;
    if (passed >= pause) {
        return true;
    }
    if (showInfoMessage) {
        // With a pause of 300 and 180 seconds passed, 120 remain and the toast ends in "02 мин 00
        // сек".
        MessageControl::showToastMessage(std::string(REWARDED_PAUSE_TOAST) +
                                         remainingTimeText(pause - passed));
    }
    return false;
}

bool AdsControl::isRewardedAdReady() {
    PartnerAdControl* found = state().adapter;
    if (found == nullptr || found != PartnerAdControl::instance()) {
        return false;
    }
    return found->isRewardedAdReady();
}

// Writes the two marks isTimeForShowPromo reads: the placement's own flag, and a day number shared
// by all placements.
void AdsControl::markPromoShown(PlacementEnum placement) {
    PrefsControl::saveLocalPlayerPrefBool(toString(placement), true);
    PrefsControl::saveLocalPlayerPref(PrefsEnum::LAST_DAY_PROMO_SHOWN, dayOfMonth(now()));
}

// When the pause refuses, neither callback runs; the toast is the only answer. forceShow skips the
// pause but not the promotion test.
void AdsControl::showRewardedAds(Action failed, Action succeeded, bool forceShow) {
    try {
        if (!forceShow && !rewardedAdIsAllowed(true)) {
            return;
        }
        if (isTimeForShowPromo(PlacementEnum::RewardedAdPromo)) {
            // Goes to the adapter as both the first and the third callback, so either one marks
            // the promotion and then runs succeeded.
            auto shown = [succeeded] {
                markPromoShown(PlacementEnum::RewardedAdPromo);
                if (succeeded) {
                    succeeded();
                }
            };
            adapter().showAd(PlacementEnum::RewardedAdPromo, "", "", shown, std::move(failed),
                             shown);
            return;
        }
        // The adapter takes success before failure, the reverse of this method's parameters; both
        // are Action, so a swap would still compile.
        adapter().showRewardedAd(std::move(succeeded), std::move(failed), nullptr);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during showing rewarded ad", failure);
    }
}

// Reads the warm-up counter without raising it. The placement's flag stops a promotion already
// shown, and the shared day number stops a different one from following on the same day.
bool AdsControl::isTimeForShowPromo(PlacementEnum placement) {
    const SettingsRunningValues& settings = Settings::running();
    if (PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER) < settings.SHOW_AD_AFTER) {
        return false;
    }
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::PURCHASING_PLAYER) &&
        !settings.SHOW_PARTNER_PROMO_TO_PURCHASERS) {
        return false;
    }
    const std::string_view name = toString(placement);
    const std::vector<std::string>& allowed = settings.LIST_OF_ALLOWED_PLACEMENTS;
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
        return false;
    }
    if (PrefsControl::getLocalPlayerPrefBool(name)) {
        return false;
    }
    if (PrefsControl::getLocalPlayerPrefInt(toString(PrefsEnum::LAST_DAY_PROMO_SHOWN)) ==
        dayOfMonth(now())) {
        return false;
    }
    return AppInfo::versionNumber() >= settings.MIN_APP_VERSION_FOR_PROMO;
}

void AdsControl::showPartnerIapPromo(PlacementEnum placement, Action failed) {
    try {
        if (!isTimeForShowPromo(placement)) {
            return;
        }
        auto shown = [placement] { markPromoShown(placement); };
        adapter().showAd(placement, "", "", shown, std::move(failed), shown);
    } catch (const std::exception& failure) {
        SimpleLogger::Error("Error during quest ad", failure);
    }
}

}  // namespace inkvale
