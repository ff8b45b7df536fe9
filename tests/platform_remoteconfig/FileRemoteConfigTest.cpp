/*
 * Exercises a remote configuration that is read from a JSON file: a test writes a document into a
 * temporary folder, calls refresh, and compares the notices, the getters and the last error with
 * what it expects. Both kinds of notice end up as strings in one vector, so a single comparison
 * checks their content and their order. That vector keeps growing, so tests with several refreshes
 * clear it in between. The last two tests need no file and use a fake configuration that sends
 * notices on demand and records which keys were read.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/GameError.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "platform/remoteconfig/FileRemoteConfig.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

using Notices = std::vector<std::string>;

class FileRemoteConfigTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the callbacks may use notices although it is
    // declared after config.
    FileRemoteConfigTest() {
        config.onUpdated([this] { notices.emplace_back("updated"); });
        config.onCompleted([this](bool fromServer, bool changed, int response) {
            // Flags are written as 0 or 1: fromServer true, changed false and response 200 give
            // "completed 1 0 200".
            notices.push_back("completed " + std::to_string(static_cast<int>(fromServer)) + " " +
                              std::to_string(static_cast<int>(changed)) + " " +
                              std::to_string(response));
        });
    }

    // Tests call this several times and count on the later text taking the place of the earlier
    // one.
    void write(std::string_view text) const {
        data.addFile(std::string(FileRemoteConfig::FILE_NAME), text);
    }

    // Must stay above config, whose initializer calls data.root(); members are built in the order
    // of declaration.
    TempContentFolder data;
    std::vector<std::string> problems;
    FileRemoteConfig config{data.root(),
                            [this](const std::string& problem) { problems.push_back(problem); }};
    Notices notices;
};

TEST_F(FileRemoteConfigTest, ReadsTheDocumentInTheDataFolderAndSaysWhenItChanged) {
    EXPECT_EQ(config.path(), data.root() / "remote_settings.json");
    write(R"({"SHOW_AD_AFTER": 3, "IN_QUEST_ADS_ENABLED": true,
              "LIST_OF_ALLOWED_PLACEMENTS": "ShopOpen,QuestFailed", "MIN_APP_VERSION_FOR_PROMO": -1})");
    // Nothing was loaded before, so this first refresh counts as a change.
    config.refresh();
    // The position in the vector proves that the update is announced before the completion.
    EXPECT_EQ(notices, (Notices{"updated", "completed 1 1 200"}));
    EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 3);
    EXPECT_EQ(config.getInt("MIN_APP_VERSION_FOR_PROMO", 0), -1);
    EXPECT_TRUE(config.getBool("IN_QUEST_ADS_ENABLED", false));
    EXPECT_EQ(config.getString("LIST_OF_ALLOWED_PLACEMENTS", ""), "ShopOpen,QuestFailed");
    // Absent keys give the caller's default.
    EXPECT_EQ(config.getInt("REWARDED_AD_RELOAD_TIME", 600), 600);
    // A default that is not empty tells "the default came back" apart from "an empty text came
    // back".
    EXPECT_EQ(config.getString("CURRENT_PARTNER_PROMO_NAME", "spring"), "spring");

    notices.clear();
    // The same document again still completes with 200 but with changed 0, and no "updated" is
    // sent.
    config.refresh();
    EXPECT_EQ(notices, Notices{"completed 1 0 200"});

    notices.clear();
    write(R"({"SHOW_AD_AFTER": 4})");
    config.refresh();
    EXPECT_EQ(notices, (Notices{"updated", "completed 1 1 200"}));
    EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 4);
    // The flag was true in the first document and is absent from the second. Getting the default
    // false shows that a new document replaces the whole set of values and is not merged into it.
    EXPECT_FALSE(config.getBool("IN_QUEST_ADS_ENABLED", false));
}

TEST_F(FileRemoteConfigTest, WithoutTheFileTheValuesStayAndTheFetchCompletesUnchanged) {
    config.refresh();
    // Nothing was written, so the refresh reports 404 with both flags 0. That differs from a file
    // that is there but unusable, which gives 400.
    EXPECT_EQ(notices, Notices{"completed 0 0 404"});
    EXPECT_TRUE(config.values().empty());
    EXPECT_TRUE(problems.empty()) << "no file is no problem";
}

TEST_F(FileRemoteConfigTest, ABadDocumentKeepsTheValuesAndSaysWhatIsWrong) {
    // The value 7 differs from the default 150 and from the 3 in the broken rows, so reading 7
    // later proves that this document's value was kept.
    write(R"({"SHOW_AD_AFTER": 7})");
    config.refresh();
    // The two whole numbers lie one step outside the signed 32-bit range, whose ends are
    // 2147483647 and -2147483648. The 5000 brackets stay well below the size limit, so depth is
    // what refuses them. In the last row the text alone fills MAX_BYTES, and the nine characters
    // around it push the document over.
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
        // Checked after each row, so a bad document that changed the values would be caught at its
        // own row.
        EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 7);
    }
    write(R"({"SHOW_AD_AFTER": 8})");
    config.refresh();
    // The error belongs to the latest refresh: a good document after a row of bad ones clears it.
    EXPECT_TRUE(config.lastError().empty());
}

// Whatever lies under the file's name, a refresh ends at once with 400 and the values kept,
// saying what is wrong and quoting little; a pipe or /dev/zero is never opened, a deep or
// wide document never parsed, and the file is left as it was.
TEST_F(FileRemoteConfigTest, HostileFilesEndAtOnceWithTheValuesKept) {
    // One number and one text are loaded first; both must survive all the rows below.
    write(R"({"SHOW_AD_AFTER": 7, "LIST_OF_ALLOWED_PLACEMENTS": "ShopOpen"})");
    config.refresh();
    const std::filesystem::path file = config.path();
    // Its 3 differs from the loaded 7, so a cut copy that was applied in part would show up in the
    // getter.
    const std::string good = R"({"SHOW_AD_AFTER": 3, "IN_QUEST_ADS_ENABLED": true})";
    const auto text = [this](std::string bytes) {
        // The bytes are moved into the returned function, which owns them until its row runs, long
        // after the parameter is gone.
        return [this, bytes = std::move(bytes)] { write(bytes); };
    };
    std::string binary;
    // Since 37 is odd, stepping by it modulo 256 reaches all byte values, and 512 steps reach each
    // of them twice: 0, 37, 74 and so on.
    for (int byte = 0; byte < 512; ++byte) {
        binary.push_back(static_cast<char>((byte * 37) % 256));
    }
    std::string manyKeys = "{";
    // Builds {"K0":1,"K1":1,...}. With 3000 short keys the text is about 29 kB, below the size
    // limit, so the limit of 1000 keys is what stops it.
    for (int i = 0; i < 3000; ++i) {
        manyKeys += (i == 0 ? "\"K" : ",\"K") + std::to_string(i) + "\":1";
    }
    manyKeys += "}";
    // Sizes are chosen so that one particular bound answers. 100,000 brackets exceed 65536 bytes,
    // while 30,000 pass that check and fail on depth. There the opening brace at byte 0 is level
    // 1, the brackets at bytes 6, 7 and 8 are levels 2 to 4, and the one at byte 9 is the fifth.
    // In the long key row, both texts together stay below the size limit, and the message keeps 59
    // characters of the key.
    const struct {
        const char* name;
        std::function<void()> make;
        std::string error;
    } table[] = {
        {"empty", text(""), "the document is not JSON"},
        {"cut after one byte", text(good.substr(0, 1)), "the document is not JSON"},
        {"cut in the middle", text(good.substr(0, good.size() / 2)), "the document is not JSON"},
        {"cut before the end", text(good.substr(0, good.size() - 1)), "the document is not JSON"},
        {"binary", text(binary), "the document is not JSON"},
        {"nested 100k deep", text("{\"A\": " + std::string(100'000, '[')), "over 65536"},
        {"nested 30k deep, under the size bound", text("{\"A\": " + std::string(30'000, '[')),
         "the document is over a bound: nested deeper than 4 at byte 9"},
        {"50 MB",
         [&file] {
             // The temporary stream is closed at the end of this statement, so its byte is on file
             // before the size is changed.
             std::ofstream(file, std::ios::binary) << "{";
             // Extends the single byte to 50 * 1024 * 1024 = 52428800 bytes, the number the
             // message must give. The added part reads as zeros, so no large buffer is needed
             // here.
             std::filesystem::resize_file(file, std::uintmax_t{50} * 1024U * 1024U);
         },
         "it has 52428800 bytes, over 65536"},
        {"many keys", text(manyKeys),
         "the document is over a bound: an object with more than 1000 keys"},
        {"a list for a value", text(R"({"LIST_OF_ALLOWED_PLACEMENTS": [[["ShopOpen"]]]})"),
         "member LIST_OF_ALLOWED_PLACEMENTS = an array of 1 item is not a flag"},
        {"a long text under a long key",
         text("{\"" + std::string(20'000, 'K') + "\": [\"" + std::string(20'000, 'v') + "\"]}"),
         "member \"" + std::string(59, 'K') + "... = an array of 1 item is not a flag"},
        {"a FIFO", [&file] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link to /dev/zero", [&file] { std::filesystem::create_symlink("/dev/zero", file); },
         "it is not a regular file"},
        {"a folder", [&file] { std::filesystem::create_directories(file / "inside"); },
         "it is not a regular file"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The rows share one path, and mkfifo and create_symlink fail when something is already
        // there. For a link this removes the link and not its target, and for the folder also what
        // is inside it.
        std::filesystem::remove_all(file);
        row.make();
        // symlink_status does not follow links, so the link to /dev/zero is recorded as a link. It
        // is taken before the refresh to have something to compare with afterwards.
        const std::filesystem::file_type placed = std::filesystem::symlink_status(file).type();
        notices.clear();
        problems.clear();
        config.refresh();
        EXPECT_EQ(notices, Notices{"completed 0 0 400"});
        // Comparing the whole vector also shows that the problem was reported exactly once.
        EXPECT_EQ(problems, std::vector<std::string>{config.lastError()}) << "told for the log";
        EXPECT_TRUE(config.lastError().starts_with(file.string() + ": ")) << config.lastError();
        EXPECT_NE(config.lastError().find(row.error), std::string::npos)
            << config.lastError().substr(0, 300);
        // The limit covers the file's path at the front of the message as well as the quoted part.
        EXPECT_LT(config.lastError().size(), 400U) << "quotes little of the file";
        EXPECT_EQ(config.getInt("SHOW_AD_AFTER", 150), 7);
        EXPECT_EQ(config.getString("LIST_OF_ALLOWED_PLACEMENTS", ""), "ShopOpen");
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), placed) << "left as it was";
    }
}

TEST_F(FileRemoteConfigTest, AValueOfAnotherKindIsAnErrorNamingTheKeyAndTheValue) {
    // The document itself is accepted, since text, number and flag are all allowed as values. The
    // mismatch appears when a getter asks for another kind: 1 is not turned into true, nor true
    // into a text.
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
            // Reached only when the read returned normally; the loop then goes on with the next
            // row.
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
    // The returned id is dropped, so this subscriber stays to the end and is the one counted
    // there.
    config.onUpdated([&] { seen.emplace_back("second"); });
    const auto done = config.onCompleted([&](bool fromServer, bool changed, int response) {
        // The three values are joined without spaces: true, false and 304 become "done 10304".
        seen.push_back("done " + std::to_string(static_cast<int>(fromServer)) +
                       std::to_string(static_cast<int>(changed)) + std::to_string(response));
    });
    config.sendUpdated();
    config.sendCompleted(true, false, 304);
    EXPECT_EQ(seen, (Notices{"first", "second", "done 10304"}));

    EXPECT_TRUE(config.unsubscribe(first));
    // An id works once; a second attempt reports false and does not disturb the other subscribers.
    EXPECT_FALSE(config.unsubscribe(first));
    EXPECT_TRUE(config.unsubscribe(done));
    seen.clear();
    config.sendUpdated();
    // The only subscriber to completions has left, so this must add nothing to the list.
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
    // Reads are recorded in order whatever their outcome: a key that was set, one that was absent,
    // and one whose read threw.
    EXPECT_EQ(config.keysRead(),
              (std::vector<std::string>{"SHOW_AD_AFTER", "CURRENT_PARTNER_PROMO_NAME",
                                        "REWARDED_AD_RELOAD_TIME"}));
}

}  // namespace
}  // namespace inkvale::test
