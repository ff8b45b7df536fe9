/*
 * Signs a scripted player in over different mixes of default save, account save and cloud copy,
 * then checks which record is in play, on the device and in the cloud. The saves are put in place
 * first, because signIn() runs the load at once and stops where a dialog needs the player;
 * answer() taps a button and runs the frames that finish the load. Differing essence amounts tell
 * the records apart. The tests that loop over a table call startOver() before placing a case's
 * saves, since it removes the files and empties the cloud.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountGame.h"
#include "platform/elements/Text.h"

// The choice of save after sign-in: the account save on the device, the default save and
// the cloud copy, with the dialogs driven through the shipped main scene.

namespace inkvale::test {
namespace {

class AccountLoadTest : public AccountGame {
protected:
    // The account save became the save in use and the cloud holds the same record.
    void expectAccountAndCloudHold(std::int32_t expectedMoney) const {
        EXPECT_EQ(money(), expectedMoney);
        // The running game, the file and the cloud are compared one by one, since a load could set
        // the first and leave the others behind. moneyOf() gives an empty optional for a missing
        // save, which equals no number, so an absent record fails the check without being
        // dereferenced.
        EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), expectedMoney) << "the account save";
        EXPECT_EQ(moneyOf(cloudSave()), expectedMoney) << "the cloud copy";
    }
};

TEST_F(AccountLoadTest, FirstSignInWithAnEmptyCloudMovesTheDevicesProgressToTheAccount) {
    putDefaultSave(save(77, 4));
    // The backup has its own amount, 70 against 77, so the check below can tell it from a second
    // copy of the main save.
    folder.addFile(DataFolder::backupPath(Saver::FILE_NAME), SaveRecordJson::write(save(70, 3)));

    signIn();

    EXPECT_FALSE(dialogShown()) << "nothing can be lost, so nothing is asked";
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(AuthenticationControl::isAuthenticated());
    expectAccountAndCloudHold(77);
    EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr) << "moved, not copied";
    EXPECT_EQ(folder.file(DataFolder::backupPath(Saver::FILE_NAME)), nullptr);
    EXPECT_EQ(moneyOf(fileSave(DataFolder::backupPath(ACCOUNT_SAVE))), 70)
        << "the backup goes with its save";
    // The stored flag is what makes the next start sign in by itself.
    EXPECT_TRUE(PrefsControl::getLocalPlayerPrefBool(PrefsEnum::USER_AUTHORIZED));
    EXPECT_EQ(LoadingScreen::instance(), nullptr);
}

TEST_F(AccountLoadTest, FirstSignInOnANewDeviceWithAnEmptyCloudStartsTheAccountWithAFirstStart) {
    signIn();

    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(loaded());
    // No save exists anywhere, so the values are those of a first start: 10 ink and 0 essence.
    // That new record is still written to the account save and the cloud.
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::INK), 10);
    expectAccountAndCloudHold(0);
    EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr);
}

// One answer to a dialog, with the amounts expected afterwards in play and in the three places a
// save can be. An empty optional means no save may remain there, which tells a moved default save
// from one left in place.
struct ChoiceCase {
    const char* label;
    std::string_view button;
    std::int32_t loadedMoney;
    std::optional<std::int32_t> accountSave;
    std::optional<std::int32_t> defaultSave;
    std::optional<std::int32_t> cloud;
};

// GoogleTest finds this function by its argument type and prints a case by its label instead of
// its raw bytes. The attribute avoids a warning while no assertion prints a case.
[[maybe_unused]] void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.label;
}

TEST_F(AccountLoadTest, ProgressOnTheAccountOnANewDeviceAsksWhichOneToKeep) {
    const std::vector<ChoiceCase> cases = {
        // The cloud record is loaded and kept as the account save; the device's own
        // progress stays where it was.
        {"load", YES, 300, 300, 5, 300},
        // The device's progress goes to the account and replaces the cloud copy.
        {"overwrite", NO, 5, 5, std::nullopt, 5},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        // The device's number 9 is above the cloud's 2, yet the player must still be asked:
        // numbers do not settle the choice between a default save and the account's progress.
        putDefaultSave(save(5, 9));
        putCloudSave(save(300, 2));
        // The cases share one cloud object, so writes are judged by the difference from this
        // count.
        const std::size_t writesBefore = cloud.writeCount();

        signIn();

        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogTitle(), Loader::LOAD_TITLE);
        EXPECT_TRUE(game.shows(BODY, Loader::LOAD_TEXT));
        EXPECT_EQ(yesLabel(), Loader::LOAD_BUTTON);
        EXPECT_EQ(noLabel(), Loader::OVERWRITE_BUTTON);
        EXPECT_FALSE(loaded()) << "nothing is loaded before the player chose";
        EXPECT_EQ(LoadingScreen::instance(), nullptr) << "the loading screen would hide the dialog";

        answer(c.button);

        EXPECT_FALSE(dialogShown());
        EXPECT_TRUE(loaded());
        EXPECT_EQ(money(), c.loadedMoney);
        EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), c.accountSave);
        EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), c.defaultSave);
        EXPECT_EQ(moneyOf(cloudSave()), c.cloud);
        // Both sides are truth values, and the views compare by content, so a write is required
        // for the overwrite case and forbidden for the load case, where the cloud already holds
        // the chosen record.
        EXPECT_EQ(cloud.writeCount() > writesBefore, c.button == NO)
            << "only overwriting writes the cloud";
    }
}

// One pair of save numbers for the account save and the cloud copy, with the side that has to win.
// The numbers are independent of the essence, which stays 10 on the device and 12 in the cloud.
struct NumberCase {
    const char* label;
    std::int64_t local;
    std::int64_t remote;
    // Scripted result for the sign-in's cloud read; without a value the read succeeds.
    std::optional<ScriptedCloudService::CloudAnswer> cloudAnswer;
    std::int32_t loadedMoney;
    bool cloudWritten;
    const char* logLine;
};

[[maybe_unused]] void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.label;
}

// The account save (10 essence) on the device, the cloud copy (12 essence) in the cloud.
TEST_F(AccountLoadTest, AnAccountSaveOnTheDeviceIsReconciledWithTheCloudBySaveNumber) {
    // The cloud wins only with a strictly higher number: 12 against 10 loads the cloud's 12
    // essence, while 12 against 12 keeps the device's 10. A failed read also keeps the device's
    // save, although the stored copy has the higher number, because that number never arrived.
    const std::vector<NumberCase> cases = {
        {"cloud newer", 10, 12, std::nullopt, 12, false, "Remove save version higher, use remote"},
        {"equal numbers", 12, 12, std::nullopt, 10, true, "Remove save version lower, use local"},
        {"device newer", 12, 10, std::nullopt, 10, true, "Remove save version lower, use local"},
        {"cloud read fails", 10, 12, CloudAnswer::ERROR, 10, true,
         "Remove save version lower, use local"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        putAccountSave(save(10, c.local));
        putCloudSave(save(12, c.remote));
        // Scripted after startOver(), so that the error meets the read of this sign-in.
        if (c.cloudAnswer) {
            cloud.answerCloud(*c.cloudAnswer);
        }
        const std::size_t writesBefore = cloud.writeCount();

        signIn();

        EXPECT_FALSE(dialogShown());
        EXPECT_TRUE(loaded());
        EXPECT_EQ(money(), c.loadedMoney);
        EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), c.loadedMoney)
            << "the account save holds what was loaded";
        // Keeping the device's save also sends it to the cloud, so that both hold the same record
        // again. When the cloud's record is taken there is nothing to send.
        EXPECT_EQ(cloud.writeCount() > writesBefore, c.cloudWritten);
        if (c.cloudWritten) {
            EXPECT_EQ(moneyOf(cloudSave()), c.loadedMoney);
        }
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
        EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr) << "no default save is made";
    }
}

TEST_F(AccountLoadTest, BothSavesOnTheDeviceAskWhetherToBindTheDevicesProgress) {
    const std::vector<ChoiceCase> cases = {
        // Reconciled (the cloud has the same save), and the default save goes.
        {"load", YES, 40, 40, std::nullopt, 40},
        // The device's progress becomes the account's, here and in the cloud.
        {"overwrite", NO, 9, 9, std::nullopt, 9},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        // The account save and the cloud copy are the same record, so reconciling them gives 40
        // either way and the result depends on the button alone.
        putAccountSave(save(40, 3));
        putCloudSave(save(40, 3));
        putDefaultSave(save(9, 7));

        signIn();

        ASSERT_TRUE(dialogShown());
        // An account save beside a default save leads to the bind question, not to the load
        // question asked when the account's progress is in the cloud alone.
        EXPECT_EQ(dialogTitle(), Loader::BIND_TITLE);
        EXPECT_TRUE(game.shows(BODY, Loader::BIND_TEXT));
        EXPECT_EQ(yesLabel(), Loader::LOAD_BUTTON);
        EXPECT_EQ(noLabel(), Loader::OVERWRITE_BUTTON);
        EXPECT_FALSE(loaded());

        answer(c.button);

        EXPECT_TRUE(loaded());
        EXPECT_EQ(money(), c.loadedMoney);
        EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), c.accountSave);
        // The default save goes after either answer: dropped when the account is loaded, moved
        // when the account is overwritten.
        EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr);
        EXPECT_EQ(moneyOf(cloudSave()), c.cloud);
    }
}

struct OverwriteCase {
    const char* label;
    std::int64_t defaultNumber;
    std::optional<std::int64_t> accountNumber;  // the account save on this device
    std::int64_t cloudNumber;
    // The number the device's save must carry once it has taken over the account: its own if that
    // is already the higher, otherwise one above the highest number it replaces.
    std::int64_t adoptedNumber;
};

[[maybe_unused]] void PrintTo(const OverwriteCase& c, std::ostream* out) {
    *out << c.label;
}

// A second device overwrites the account with its own few saves while the first device,
// which made many, still holds the account's old save: the first device's next start must
// take the overwrite from the cloud rather than write its older progress back over it.
TEST_F(AccountLoadTest, OverwritingTheAccountNumbersTheDevicesSaveAboveTheSaveItReplaces) {
    // Device 2 against cloud 9 gives 9 + 1 = 10. With an account save numbered 14 as well, the
    // highest replaced is 14, which gives 15. Device 20 against 9 stays 20. Had the save kept its
    // 2, a device still holding number 9 would count its own record as the newer one.
    const std::vector<OverwriteCase> cases = {
        {"progress on the account only", 2, std::nullopt, 9, 10},
        {"both saves on the device, the cloud's the higher", 2, 5, 9, 10},
        {"both saves on the device, the device's account save the higher", 2, 14, 9, 15},
        {"the device's save already the higher", 20, std::nullopt, 9, 20},
    };
    for (const OverwriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        putDefaultSave(save(5, c.defaultNumber));
        if (c.accountNumber) {
            putAccountSave(save(40, *c.accountNumber));
        }
        // Kept in a variable because it plays two parts: the cloud copy about to be overwritten,
        // and later the local save of the other device.
        const GameDataFrom213 replaced = save(300, c.cloudNumber);
        putCloudSave(replaced);
        signIn();
        ASSERT_TRUE(dialogShown());

        answer(NO);

        ASSERT_TRUE(loaded());
        EXPECT_EQ(money(), 5);
        ASSERT_TRUE(fileSave(ACCOUNT_SAVE));
        EXPECT_EQ(fileSave(ACCOUNT_SAVE)->save_version, c.adoptedNumber);
        ASSERT_TRUE(cloudSave());
        EXPECT_EQ(cloudSave()->save_version, c.adoptedNumber);
        EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr);
        EXPECT_EQ(SaveLoader::getSaveVersion(), c.adoptedNumber)
            << "the next save goes on from the adopted number";
        // The device that still holds the replaced save, at its next start.
        EXPECT_EQ(
            Loader::syncRemoteAndLocalSaves(replaced, cloudSave(), RemoteLoadStatus::SUCCESS).money,
            5)
            << "the other device takes the overwrite";
    }
}

TEST_F(AccountLoadTest, ACloudReadErrorWithoutAnAccountSaveOffersARetryOrTheDevicesProgress) {
    putDefaultSave(save(15, 2));
    putCloudSave(save(600, 40));
    // A scripted error covers one read. It is set again before the first retry and left out before
    // the second, so the three reads end in error, error and success.
    cloud.answerCloud(CloudAnswer::ERROR);

    signIn();

    // A failed read must not pass for an empty cloud: that would move the device's progress over
    // the account's 600 essence without a question.
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), Loader::LOAD_ERROR_TITLE);
    EXPECT_TRUE(game.shows(BODY, Loader::LOAD_ERROR_TEXT));
    EXPECT_EQ(yesLabel(), Loader::RETRY_BUTTON);
    EXPECT_EQ(noLabel(), Loader::OVERWRITE_BUTTON);
    EXPECT_TRUE(loggedError("Reading saved game data failed with error: " +
                            std::string(ScriptedCloudService::READ_ERROR)));

    // The retry reads again and fails again: the same question.
    cloud.answerCloud(CloudAnswer::ERROR);
    answer(YES);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), Loader::LOAD_ERROR_TITLE);
    EXPECT_FALSE(loaded());

    // Now the read succeeds and finds the account's progress: the player is asked again.
    answer(YES);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogTitle(), Loader::LOAD_TITLE);
    answer(YES);
    EXPECT_EQ(money(), 600);
    EXPECT_EQ(cloud.signInCount(), 1U) << "a retry reads again, it does not sign in again";
}

TEST_F(AccountLoadTest, OverwritingAfterACloudReadErrorWritesTheDevicesProgressToTheCloud) {
    putDefaultSave(save(15, 2));
    putCloudSave(save(600, 40));
    cloud.answerCloud(CloudAnswer::ERROR);
    signIn();
    // Makes sure the tap below answers the read-error question. The load question has the same
    // label on its NO button, so a wrong dialog could go unnoticed.
    ASSERT_EQ(dialogTitle(), Loader::LOAD_ERROR_TITLE);

    answer(NO);

    EXPECT_TRUE(loaded());
    // The overwrite goes through although the account's record could not be read: 15 replaces the
    // stored 600.
    expectAccountAndCloudHold(15);
    EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr);
}

TEST_F(AccountLoadTest, ACloudSaveLastPlayedBefore296BecomesTheAccountSaveWithoutAsking) {
    struct Case {
        const char* version;
        bool migrated;
    };
    // The limit itself is outside: 2.95 is migrated, 2.96 is not. A version that is no number,
    // such as 2.9x, is not taken for an old one either, so the player is asked.
    for (const Case& c : {Case{"2.95", true}, Case{"2.96", false}, Case{"2.9x", false}}) {
        SCOPED_TRACE(c.version);
        startOver();
        putDefaultSave(save(5, 9));
        GameDataFrom213 old = save(250, 30);
        // The first-start record must carry its preferences part, which is dereferenced here.
        old.user_prefs_data->LAST_PLAYED_APP_VERSION = c.version;
        putCloudSave(old);

        signIn();

        // A migrated save loads without a question; otherwise the game waits unloaded behind the
        // dialog. The two results are therefore opposites.
        EXPECT_EQ(dialogShown(), !c.migrated);
        EXPECT_EQ(loaded(), c.migrated);
        if (c.migrated) {
            EXPECT_EQ(money(), 250);
            EXPECT_EQ(moneyOf(fileSave(ACCOUNT_SAVE)), 250);
            EXPECT_EQ(folder.file(Saver::FILE_NAME), nullptr) << "the anonymous save goes";
        } else {
            EXPECT_EQ(dialogTitle(), Loader::LOAD_TITLE);
            EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 5);
            // Answers the open question, so that the next case does not begin behind this one's
            // dialog.
            answer(NO);
        }
    }
}

TEST_F(AccountLoadTest, ADamagedCloudSaveIsAReadError) {
    // The first payload is JSON cut off after a key, the second is one byte over the size bound.
    // Both reads succeed, so the error has to come from processing the bytes.
    for (const std::string& payload :
         {std::string("{\"money\":"), std::string(Saver::MAX_SAVE_BYTES + 1, ' ')}) {
        SCOPED_TRACE(payload.substr(0, 10));
        startOver();
        putDefaultSave(save(15, 2));
        cloud.setStoredBytes(payload);

        signIn();

        EXPECT_TRUE(loggedError("Process of remote save failed"));
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogTitle(), Loader::LOAD_ERROR_TITLE);
        EXPECT_EQ(cloud.storedBytes(), payload) << "nothing was written over it unasked";
        answer(NO);
    }
}

TEST_F(AccountLoadTest, ACloudReadThatAnswersAfterTheLogOutIsNotUsed) {
    putDefaultSave(save(15, 2));
    putCloudSave(save(600, 40));
    // Calls now wait until they are answered by hand, which lets the log-out fall between the
    // start of the read and its answer. signIn() thus returns with the sign-in itself still
    // waiting.
    cloud.holdUnansweredCalls(true);
    signIn();
    cloud.answerSignIn(SignInAnswer::SUCCEEDED);
    game.frames(4);
    ASSERT_TRUE(AuthenticationControl::isAuthenticated());
    // Proves that a read is really under way; without it the late answer below would check
    // nothing.
    ASSERT_EQ(cloud.waitingReads(), 1U);

    AuthenticationControl::logOut();
    game.frames(2);
    ASSERT_TRUE(loaded());
    // The reload after the log-out has loaded the default save, so a late answer that was still
    // used would show as a change from 15.
    ASSERT_EQ(money(), 15);
    // Delivers the account's 600 essence, which must reach neither the running game nor a file, as
    // the player it was requested for has left.
    cloud.answerCloud(CloudAnswer::SUCCESS);
    game.frames(3);

    EXPECT_FALSE(dialogShown()) << "nothing is asked for an account that was left";
    EXPECT_EQ(money(), 15);
    EXPECT_EQ(moneyOf(fileSave(Saver::FILE_NAME)), 15);
    EXPECT_EQ(folder.file(ACCOUNT_SAVE), nullptr);
}

}  // namespace
}  // namespace inkvale::test
