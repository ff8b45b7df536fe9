/*
 * Checks the advertising service that draws nothing and ends each show with a prepared result, and
 * the lookup through which game code finds whichever service is bound. A show takes its result
 * from the service's own queue, then from the shared script, and otherwise stays pending until the
 * test finishes it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdvertisingListener.h"
#include "platform/ads/AdvertisingServices.h"
#include "platform/ads/ScriptedAdvertisingService.h"

namespace inkvale::test {
namespace {

class Results final : public AdvertisingListener {
public:
    void onAdReady(std::string_view /*placementId*/) override {}
    void onAdError(std::string_view /*message*/) override {}
    void onAdStarted(std::string_view placementId) override {
        seen.push_back("started " + std::string(placementId));
    }
    void onAdFinished(std::string_view placementId, AdResult result) override {
        seen.push_back(std::string(placementId) + " " + std::string(toString(result)));
    }
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST(ScriptedAdvertisingServiceTest, AShowEndsWithItsOwnQueueFirstThenTheScriptElseWaits) {
    const Process process;
    ScriptedAdvertisingService ads;
    Results results;
    ads.setListener(&results);
    // The script is filled first, yet the service's own queue wins: skipableAd ends as failed,
    // rewardedVideo takes the script's skipped, and ShopOpen finds both empty and waits. No frames
    // are run here, so the results arrive within the show calls themselves.
    AdScript::pushNext(AdResult::Skipped);
    ads.queueResult(AdResult::Failed);

    ads.show("skipableAd");
    ads.show("rewardedVideo");
    ads.show("ShopOpen");
    EXPECT_EQ(results.seen,
              (Seen{"started skipableAd", "skipableAd failed", "started rewardedVideo",
                    "rewardedVideo skipped", "started ShopOpen"}));
    EXPECT_EQ(ads.pending(), std::optional<std::string>("ShopOpen"));
    ads.finishPending(AdResult::Finished);
    EXPECT_EQ(results.seen.back(), "ShopOpen finished");
    EXPECT_EQ(ads.shows(), (Seen{"skipableAd", "rewardedVideo", "ShopOpen"}));
    // The pending show was used up above, so finishing once more is an error and not a silent
    // no-op.
    EXPECT_THROW(ads.finishPending(AdResult::Finished), GameError);
}

TEST(AdvertisingServicesTest, TheBoundServiceIsFoundAndAMissingOneIsNamed) {
    const Process process;
    EXPECT_FALSE(AdvertisingServices::has());
    try {
        (void)AdvertisingServices::service();
        FAIL() << "no service should be bound";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "No inkvale::AdvertisingService is bound in this game process");
    }
    ScriptedAdvertisingService ads;
    {
        // The binding lasts as long as this object. Once the block closes, the lookup finds
        // nothing again although the service itself still exists.
        const Binding<AdvertisingService> binding(ads);
        EXPECT_EQ(&AdvertisingServices::service(), &ads);
    }
    EXPECT_FALSE(AdvertisingServices::has());
}

}  // namespace
}  // namespace inkvale::test
