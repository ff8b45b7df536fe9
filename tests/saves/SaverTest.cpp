/*
 * Tests how a save is written to and read from a data folder held in memory, and what happens when
 * the file there is missing, damaged, too large or moved. The fixture binds the folder, a test
 * fills it through Saver or directly, and then checks the files left behind, and in several tests
 * the log, the message boxes or the error reports too. The amount of money marks which save came
 * back, since the saves built here are otherwise alike.
 */
#include <string>

#include <gtest/gtest.h>

#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/MemoryDataFolder.h"
#include "saves/Saver.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

// Apart from the money each call builds the same record, so a test can compare whole saves and not
// just one field.
GameDataFrom213 saveWithMoney(std::int32_t money) {
    GameDataFrom213 data;
    data.money = money;
    data.user_id = "u-1";
    data.scenarios = std::vector<ScenarioObjFrom213>{};
    return data;
}

class SaverTest : public GameProcessTest {
protected:
    MemoryDataFolder folder{"/data"};
    // Declared after the folder, so it is destroyed before it: the binding does not outlast the
    // folder it was given.
    Binding<DataFolder> folderBinding{folder};
    const std::string backup = DataFolder::backupPath(Saver::FILE_NAME);
};

TEST_F(SaverTest, WritesTheDefaultSaveAndKeepsThePreviousOneAsBackup) {
    Saver::saveGameData(saveWithMoney(1));
    ASSERT_NE(folder.file(Saver::FILE_NAME), nullptr);
    // The first save had no earlier file to keep; a backup appears with the second one.
    EXPECT_EQ(folder.file(backup), nullptr);
    Saver::saveGameData(saveWithMoney(2));

    EXPECT_EQ(SaveRecordJson::read(*folder.file(Saver::FILE_NAME), "save").money, 2);
    ASSERT_NE(folder.file(backup), nullptr);
    EXPECT_EQ(SaveRecordJson::read(*folder.file(backup), "backup").money, 1);
    // An optional equals a plain record only when it holds a value, so this also fails if nothing
    // was read.
    EXPECT_EQ(Saver::readGameData(Saver::FILE_NAME), saveWithMoney(2));
    EXPECT_EQ(log.infoLines().back(), "Try save to local, path=/data/IV_GAME_DATA.dat");
}

TEST_F(SaverTest, AFailedWriteReachesTheCallerAndLeavesTheOldSave) {
    Saver::saveGameData(saveWithMoney(1));
    folder.setReadOnly(true);
    EXPECT_THROW(Saver::saveGameData(saveWithMoney(2)), GameError);
    folder.setReadOnly(false);
    // Money 1 and not 2: the failed write neither replaced the first save nor left it half
    // written.
    EXPECT_EQ(Saver::readGameData(Saver::FILE_NAME)->money, 1);
}

// A save larger than the general JSON bound, but within the save's own, is a save and not
// damage: a long-played save must never fall back on its backup for its size alone.
TEST_F(SaverTest, ASaveOverTheGeneralJsonBoundButWithinTheSavesReadsBack) {
    GameDataFrom213 big = saveWithMoney(3);
    // 40000 names of 60 letters are 2400000 bytes before quotes and commas. The assertion that
    // follows makes sure this really exceeds the general bound.
    big.bought_quests = std::vector<std::string>(40000, std::string(60, 'q'));
    ASSERT_GT(SaveRecordJson::write(big).size(), JsonBounds{}.maxBytes);
    // The small save goes first so that it becomes the backup. If the big one were taken for
    // damaged, the read would give money 1 instead of 3.
    Saver::saveGameData(saveWithMoney(1));
    Saver::saveGameData(big);
    EXPECT_EQ(Saver::readGameData(Saver::FILE_NAME), big);
    EXPECT_TRUE(log.errorLines().empty());
}

TEST_F(SaverTest, NoSaveYetReadsAsAbsent) {
    EXPECT_FALSE(Saver::readGameData(Saver::FILE_NAME).has_value());
    EXPECT_TRUE(log.errorLines().empty());
}

TEST_F(SaverTest, ADamagedSaveIsSetAsideAndItsBackupLoaded) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string reason;
    };
    // The three inputs fail at different points: as JSON, at the type of a member, and by size,
    // one byte over the limit.
    const std::vector<Case> cases = {
        {"torn", R"({"money":)", "not JSON"},
        {"wrong member", R"({"money":"lots"})", "money: expected a 32-bit integer"},
        {"too large", std::string(Saver::MAX_SAVE_BYTES + 1, ' '), "IV_GAME_DATA.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder for each case, so the files one case sets aside are not there for the
        // next.
        MemoryDataFolder damaged{"/data"};
        Binding<DataFolder> damagedBinding{damaged};
        damaged.addFile(backup, SaveRecordJson::write(saveWithMoney(7)));
        damaged.addFile(Saver::FILE_NAME, c.bytes);
        // The log keeps growing from case to case, so the check is on one more line and not on a
        // total.
        const std::size_t errorsBefore = log.errorLines().size();

        EXPECT_EQ(Saver::readGameData(Saver::FILE_NAME), saveWithMoney(7));

        // With nothing left under the save's name, the save made at the end of the case has no
        // previous file to turn into a backup.
        EXPECT_EQ(damaged.file(Saver::FILE_NAME), nullptr);
        EXPECT_NE(damaged.file("IV_GAME_DATA.dat.damaged"), nullptr);
        ASSERT_EQ(log.errorLines().size(), errorsBefore + 1);
        const std::string& line = log.errorLines().back();
        EXPECT_NE(line.find("/data/IV_GAME_DATA.dat is damaged"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("kept as /data/IV_GAME_DATA.dat.damaged"), std::string::npos) << line;
        EXPECT_NE(line.find(Saver::BACKUP_USED), std::string::npos) << line;
        // The next save keeps the good copy as the backup, not the damaged file.
        Saver::saveGameData(saveWithMoney(8));
        EXPECT_EQ(SaveRecordJson::read(*damaged.file(backup), "backup").money, 7);
    }
}

TEST_F(SaverTest, ADamagedSaveWithoutAGoodBackupIsACriticalError) {
    struct Case {
        const char* label;
        // No value means that no backup file is put in the folder at all.
        std::optional<std::string> backupBytes;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"no backup", std::nullopt, "and it has no backup"},
        {"damaged backup", "{]", "its backup /data/IV_GAME_DATA.dat.bak cannot be read either"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MemoryDataFolder damaged{"/data"};
        Binding<DataFolder> damagedBinding{damaged};
        damaged.addFile(Saver::FILE_NAME, "[1,2");
        if (c.backupBytes) {
            damaged.addFile(backup, *c.backupBytes);
        }
        const std::size_t boxesBefore = boxes().boxes().size();
        try {
            (void)Saver::readGameData(Saver::FILE_NAME);
            // Reached only if the read returns without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "read an unreadable save";
        } catch (const GameError& failure) {
            EXPECT_EQ(std::string(failure.what()), Saver::UNREADABLE_SAVE);
        }
        ASSERT_EQ(boxes().boxes().size(), boxesBefore + 1);
        EXPECT_EQ(boxes().boxes().back().title, SimpleLogger::CRITICAL_TITLE);
        ASSERT_FALSE(reports().reports().empty());
        EXPECT_NE(log.errorLines().back().find(c.detail), std::string::npos)
            << log.errorLines().back();
    }
}

TEST_F(SaverTest, AMovedSaveTakesItsBackupAlongAndReplacesTheSaveItLandsOn) {
    const std::string account = "IV_GAME_DATA.dat_p7";
    // Four different contents, so that each file found after the move shows where it came from.
    folder.addFile(Saver::FILE_NAME, "new");
    folder.addFile(backup, "old");
    folder.addFile(account, "account");
    folder.addFile(DataFolder::backupPath(account), "account before");

    Saver::moveSave(Saver::FILE_NAME, account);

    EXPECT_FALSE(Saver::exists(Saver::FILE_NAME));
    EXPECT_EQ(folder.file(backup), nullptr);
    ASSERT_NE(folder.file(account), nullptr);
    EXPECT_EQ(*folder.file(account), "new");
    ASSERT_NE(folder.file(DataFolder::backupPath(account)), nullptr);
    EXPECT_EQ(*folder.file(DataFolder::backupPath(account)), "old");

    // Nothing to move: the save under the other name stays as it is.
    try {
        // The first move took the file away, so this one has no source and must fail before it
        // touches the target.
        Saver::moveSave(Saver::FILE_NAME, account);
        ADD_FAILURE() << "moved a save that is not there";
    } catch (const GameError& failure) {
        EXPECT_NE(std::string(failure.what())
                      .find("Can't move the save /data/IV_GAME_DATA.dat to "
                            "/data/IV_GAME_DATA.dat_p7: there is no such file"),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(*folder.file(account), "new");

    // Deleting takes the backup along as well, or a deleted save could come back from it.
    EXPECT_TRUE(Saver::deleteSave(account));
    EXPECT_FALSE(Saver::exists(account));
    EXPECT_FALSE(Saver::exists(DataFolder::backupPath(account)));
}

}  // namespace
}  // namespace inkvale::test
