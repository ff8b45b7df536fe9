#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AtomicFileWriter.h"
#include "platform/GameError.h"
#include "platform/purchases/StoreLedger.h"
#include "server/TempContentFolder.h"

namespace inkvale::test {
namespace {

class StoreLedgerTest : public ::testing::Test {
protected:
    [[nodiscard]] std::filesystem::path file() const {
        return data.root() / std::string(StoreLedger::FILE_NAME);
    }
    void write(const std::filesystem::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    TempContentFolder data;
};

TEST_F(StoreLedgerTest, AMissingFileIsAnEmptyLedger) {
    StoreLedger ledger(file());
    ledger.load();
    EXPECT_TRUE(ledger.owned().empty());
    EXPECT_FALSE(ledger.wasRedeemed("code_award_1"));
}

// What one run owes the player is there for the next run, in purchase order; a product
// bought twice is owned twice and handed over one at a time.
TEST_F(StoreLedgerTest, OwnedPurchasesAndUsedCodesSurviveARestart) {
    {
        StoreLedger ledger(file());
        ledger.load();
        ledger.addOwned("money2");
        ledger.addOwned("money4");
        ledger.addOwned("money2");
        ledger.addRedeemed("code_award_1");
        EXPECT_TRUE(ledger.removeOwned("money2"));
    }
    StoreLedger later(file());
    later.load();
    EXPECT_EQ(later.owned(), (std::vector<std::string>{"money4", "money2"}));
    EXPECT_TRUE(later.wasRedeemed("code_award_1"));
    EXPECT_FALSE(later.wasRedeemed("code_award_2"));
    EXPECT_TRUE(later.removeOwned("money2"));
    EXPECT_FALSE(later.removeOwned("money2"));
    EXPECT_FALSE(later.owns("money2"));
}

// A torn or edited main file falls back on the copy kept before the last write.
TEST_F(StoreLedgerTest, AnUnreadableFileIsReadFromItsBackup) {
    {
        StoreLedger ledger(file());
        ledger.load();
        ledger.addOwned("money3");
        ledger.addOwned("money5");
    }
    write(file(), "{\"owned\": [\"mon");
    StoreLedger ledger(file());
    ledger.load();
    EXPECT_EQ(ledger.owned(), std::vector<std::string>{"money3"});
}

TEST_F(StoreLedgerTest, BothCopiesBrokenFailsNamingTheFileAndTheProblem) {
    write(file(), R"({"owned": "money1"})");
    write(AtomicFileWriter::backupPath(file()), "[]");
    StoreLedger ledger(file());
    try {
        ledger.load();
        FAIL() << "a broken ledger was read";
    } catch (const GameError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file().string() + ": 'owned' is not an array"), std::string::npos)
            << message;
        EXPECT_NE(message.find("not a JSON object"), std::string::npos) << message;
    }
    EXPECT_TRUE(ledger.owned().empty());
}

}  // namespace
}  // namespace inkvale::test
