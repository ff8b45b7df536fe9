/*
 * Pins the exact text of each backend address: which base it stands on, its path and its query.
 * Values put into an address are percent-encoded.
 */
#include <gtest/gtest.h>

#include "server/BackendAddresses.h"
#include "server/ServerSettings.h"

namespace inkvale::test {
namespace {

constexpr const char* UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(BackendAddressesTest, EachClientsAddressOnItsBase) {
    // The first base has no slash at its end and the second has one; both addresses come out with
    // exactly one slash before the path.
    ServerSettings settings;
    settings.setServerHost("http://backend.test:8080/game");
    settings.setAssetServerHost("https://assets.test/");
    const BackendAddresses addresses(settings);
    const std::string base = "http://backend.test:8080/game/";
    EXPECT_EQ(addresses.registration(UUID, "0.1.0"),
              base + "android/api/v1/register/" + UUID + "?app_version=0.1.0");
    EXPECT_EQ(addresses.userId(UUID), base + "api/v1/id/" + UUID);
    EXPECT_EQ(addresses.eventBatch(UUID), base + "android/api/v2/event/" + UUID + "/batch");
    EXPECT_EQ(addresses.scorePage(UUID, 50, -1),
              base + "android/api/v1/score/" + UUID + "?count=50&page=-1");
    EXPECT_EQ(addresses.promotions(), base + "android/api/v1/promotion");
    EXPECT_EQ(
        addresses.backgroundMusic(UUID),
        "https://assets.test/android/api/v1/asset/questbackgroundmusic?uuid=" + std::string(UUID));
}

TEST(BackendAddressesTest, ValuesArePercentEncodedSoTheyCannotReshapeTheAddress) {
    const BackendAddresses addresses("http://h/", "http://a/");
    // Slash, question mark, equals sign and ampersand are encoded, so the whole value stays a
    // single path segment. Dots are left alone.
    EXPECT_EQ(addresses.userId("../admin?x=1&y"), "http://h/api/v1/id/..%2Fadmin%3Fx%3D1%26y");
    EXPECT_EQ(addresses.registration("id", "3.05 beta"),
              "http://h/android/api/v1/register/id?app_version=3.05%20beta");
    EXPECT_EQ(addresses.eventBatch("_data_not_loaded_"),
              "http://h/android/api/v2/event/_data_not_loaded_/batch");
    // Encoding works on UTF-8 bytes: Ё is D0 81 and ж is D0 B6, while ~ stays as it is.
    EXPECT_EQ(BackendAddresses::percentEncode("Ёж~"), "%D0%81%D0%B6~");
}

}  // namespace
}  // namespace inkvale::test
