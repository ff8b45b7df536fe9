#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "platform/remoteconfig/FileRemoteConfig.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

using Notices = std::vector<std::string>;

class FileRemoteConfigTest : public ::testing::Test {
protected:
    FileRemoteConfigTest() {
        config.onUpdated([this] { notices.emplace_back("updated"); });
        config.onCompleted([this](bool fromServer, bool changed, int response) {
            notices.push_back("completed " + std::to_string(static_cast<int>(fromServer)) + " " +
                              std::to_string(static_cast<int>(changed)) + " " +
                              std::to_string(response));
        });
    }

    void write(std::string_view text) const {
        data.addFile(std::string(FileRemoteConfig::FILE_NAME), text);
    }

    TempContentFolder data;
    FileRemoteConfig config{data.root()};
    Notices notices;
};

TEST_F(FileRemoteConfigTest, ReadsTheDocumentInTheDataFolderAndSaysWhenItChanged) {
    EXPECT_EQ(config.path(), data.root() / "remote_settings.json");
    write(R"({"SHOW_AD_AFTER": 3, "IN_QUEST_ADS_ENABLED": true,
              "LIST_OF_ALLOWED_PLACEMENTS": "ShopOpen,QuestFailed", "MIN_APP_VERSION_FOR_PROMO": -1})");
    config.refresh();
    EXPECT_EQ(notices, (Notices{"updated", "completed 1 1 200"}));
    EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 3);
    EXPECT_EQ(config.getInt("MIN_APP_VERSION_FOR_PROMO", 0), -1);
    EXPECT_TRUE(config.getBool("IN_QUEST_ADS_ENABLED", false));
    EXPECT_EQ(config.getString("LIST_OF_ALLOWED_PLACEMENTS", ""), "ShopOpen,QuestFailed");
    // Absent keys give the caller's default.
    EXPECT_EQ(config.getInt("REWARDED_AD_RELOAD_TIME", 600), 600);
    EXPECT_EQ(config.getString("CURRENT_PARTNER_PROMO_NAME", "spring"), "spring");

    notices.clear();
    config.refresh();
    EXPECT_EQ(notices, Notices{"completed 1 0 200"});

    notices.clear();
    write(R"({"SHOW_AD_AFTER": 4})");
    config.refresh();
    EXPECT_EQ(notices, (Notices{"updated", "completed 1 1 200"}));
    EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 4);
    EXPECT_FALSE(config.getBool("IN_QUEST_ADS_ENABLED", false));
}

TEST_F(FileRemoteConfigTest, WithoutTheFileTheValuesStayAndTheFetchCompletesUnchanged) {
    config.refresh();
    EXPECT_EQ(notices, Notices{"completed 0 0 404"});
    EXPECT_TRUE(config.values().empty());
}

TEST_F(FileRemoteConfigTest, ABadDocumentKeepsTheValuesAndSaysWhatIsWrong) {
    write(R"({"SHOW_AD_AFTER": 7})");
    config.refresh();
    const struct {
        std::string text;
        std::string error;
    } table[] = {
        {"{\"SHOW_AD_AFTER\": 3", "the document is not JSON"},
        {"[1, 2]", "the document is not a JSON object"},
        {R"({"SHOW_AD_AFTER": 3.5})", "member SHOW_AD_AFTER = 3.5 is not a flag"},
        {R"({"SHOW_AD_AFTER": 2147483648})", "member SHOW_AD_AFTER = 2147483648 is beyond 32 bits"},
        {R"({"SHOW_AD_AFTER": -2147483649})", "is beyond 32 bits"},
        {R"({"LIST_OF_ALLOWED_PLACEMENTS": ["ShopOpen"]})", "member LIST_OF_ALLOWED_PLACEMENTS"},
        {R"({"X": null})", "member X = null is not a flag"},
        {R"({"a": {"b": {"c": {"d": {"e": {}}}}}})", "nested deeper than 4"},
        {std::string(5000, '['), "nested deeper than 4"},
        {"{\"T\": \"" + std::string(FileRemoteConfig::MAX_BYTES, 'x') + "\"}", "over 65536"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.error);
        notices.clear();
        write(row.text);
        config.refresh();
        EXPECT_EQ(notices, Notices{"completed 0 0 400"});
        EXPECT_NE(config.lastError().find(row.error), std::string::npos) << config.lastError();
        EXPECT_NE(config.lastError().find("remote_settings.json"), std::string::npos);
        EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 7);
    }
    write(R"({"SHOW_AD_AFTER": 8})");
    config.refresh();
    EXPECT_TRUE(config.lastError().empty());
}

TEST_F(FileRemoteConfigTest, AValueOfAnotherKindIsAnErrorNamingTheKeyAndTheValue) {
    write(
        R"({"SHOW_AD_AFTER": "many", "IN_QUEST_ADS_ENABLED": 1, "CURRENT_PARTNER_PROMO_NAME": true})");
    config.refresh();
    const struct {
        std::function<void()> read;
        const char* message;
    } table[] = {
        {[this] { (void)config.getInt("SHOW_AD_AFTER", 0); },
         "Remote setting SHOW_AD_AFTER = \"many\" is not a whole number"},
        {[this] { (void)config.getBool("IN_QUEST_ADS_ENABLED", false); },
         "Remote setting IN_QUEST_ADS_ENABLED = 1 is not a flag"},
        {[this] { (void)config.getString("CURRENT_PARTNER_PROMO_NAME", ""); },
         "Remote setting CURRENT_PARTNER_PROMO_NAME = true is not a text"},
    };
    for (const auto& row : table) {
        try {
            row.read();
            ADD_FAILURE() << "read without error: " << row.message;
        } catch (const GameError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(RemoteConfigServiceTest, NoticesReachTheSubscribersInOrderUntilTheyUnsubscribe) {
    FakeRemoteConfig config;
    Notices seen;
    const auto first = config.onUpdated([&] { seen.emplace_back("first"); });
    config.onUpdated([&] { seen.emplace_back("second"); });
    const auto done = config.onCompleted([&](bool fromServer, bool changed, int response) {
        seen.push_back("done " + std::to_string(static_cast<int>(fromServer)) +
                       std::to_string(static_cast<int>(changed)) + std::to_string(response));
    });
    config.sendUpdated();
    config.sendCompleted(true, false, 304);
    EXPECT_EQ(seen, (Notices{"first", "second", "done 10304"}));

    EXPECT_TRUE(config.unsubscribe(first));
    EXPECT_FALSE(config.unsubscribe(first));
    EXPECT_TRUE(config.unsubscribe(done));
    seen.clear();
    config.sendUpdated();
    config.sendCompleted(false, false, 0);
    EXPECT_EQ(seen, Notices{"second"});
    EXPECT_EQ(config.subscriptionCount(), 1U);
}

TEST(FakeRemoteConfigTest, RecordsTheKeysReadAndFailsOnTheOnesItIsToldTo) {
    FakeRemoteConfig config;
    config.set("SHOW_AD_AFTER", 3);
    config.failOn("REWARDED_AD_RELOAD_TIME");
    EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 3);
    EXPECT_EQ(config.getString("CURRENT_PARTNER_PROMO_NAME", "x"), "x");
    EXPECT_THROW((void)config.getInt("REWARDED_AD_RELOAD_TIME", 600), GameError);
    EXPECT_EQ(config.keysRead(),
              (std::vector<std::string>{"SHOW_AD_AFTER", "CURRENT_PARTNER_PROMO_NAME",
                                        "REWARDED_AD_RELOAD_TIME"}));
}

}  // namespace
}  // namespace inkvale::test
