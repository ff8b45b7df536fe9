/*
 * Checks the two helpers that carry the save between the game and the cloud, without a scene or a
 * save file. The fixture signs in once, and the tests then move the game loop by hand, because the
 * scripted cloud answers on frames and a helper returns before its result is there. Scripted
 * failures, stored bytes and the write counter belong to the one cloud object, so the order in
 * which a test sets them up decides which call they meet.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/SaveRecordJson.h"
#include "platform/Binding.h"
#include "platform/cloud/ScriptedCloudService.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "saves/RemoteLoadHelper.h"
#include "saves/RemoteSaveHelper.h"
#include "saves/SaveLoader.h"
#include "saves/Saver.h"
#include "support/GameProcessTest.h"

// Reading and writing the cloud copy of the save over the scripted cloud, one frame per
// answer.

namespace inkvale::test {
namespace {

using CloudAnswer = ScriptedCloudService::CloudAnswer;

// The fixed user id and the empty scenario list make two records with the same money equal, so
// whole records can be compared after a trip through the bytes.
GameDataFrom213 saveWithMoney(std::int32_t money) {
    GameDataFrom213 data;
    data.money = money;
    data.user_id = "u-5";
    data.scenarios = std::vector<ScenarioObjFrom213>{};
    return data;
}

class CloudSaveHelpersTest : public GameProcessTest {
protected:
    // The members are complete before this body runs, so the sign-in can already use the loop; one
    // frame delivers its answer.
    CloudSaveHelpersTest() {
        cloud.signIn();
        loop.frame();
    }

    // What a read's callback received. The count tells a missing call from a repeated one, and the
    // status stays empty until the callback runs, so a read that ends silently matches no expected
    // status.
    struct Outcome {
        int calls = 0;
        std::optional<GameDataFrom213> record;
        std::optional<RemoteLoadStatus> status;
    };

    // Starts a read and runs the frames its answers take.
    Outcome read() {
        Outcome outcome;
        // The callback writes into the local outcome by reference, so the read has to end within
        // the frames run below.
        RemoteLoadHelper::tryToLoad(
            [&outcome](const std::optional<GameDataFrom213>& record, RemoteLoadStatus status) {
                ++outcome.calls;
                outcome.record = record;
                outcome.status = status;
            });
        frames(4);
        return outcome;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.frame();
        }
    }
    // Matches a whole line, not a part of one, so the texts in the tests must be complete.
    [[nodiscard]] bool logged(const std::vector<std::string>& lines, std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The order of these members matters: the loop is built on the time source, the cloud on the
    // loop and the binding on the cloud, and they are destroyed the other way round.
    VirtualTimeSource time;
    GameLoop loop{time};
    ScriptedCloudService cloud{loop};
    Binding<CloudSaveService> cloudBinding{cloud};
};

// One way a read can end. The info line is expected word for word, while the error line is only
// the start of the logged one; an empty error line means nothing may be logged as an error.
struct ReadCase {
    const char* label;
    std::optional<CloudAnswer> answer;
    std::string stored;
    RemoteLoadStatus status;
    bool record;
    std::string infoLine;
    std::string errorLine;
};

[[maybe_unused]] void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.label;
}

TEST_F(CloudSaveHelpersTest, EveryWayAReadEndsGivesItsStatusOnce) {
    const std::string good = SaveRecordJson::write(saveWithMoney(42));
    // The two scripted errors keep a good save stored, so their status can come from the error
    // alone. The damaged and oversized payloads arrive intact, which is why they log that the data
    // is not empty before they fail.
    const std::vector<ReadCase> cases = {
        {"a save", std::nullopt, good, RemoteLoadStatus::SUCCESS, true, "Saved game data not empty",
         ""},
        {"nothing written", std::nullopt, "", RemoteLoadStatus::EMPTY, false, "No save on account",
         ""},
        {"read error", CloudAnswer::ERROR, good, RemoteLoadStatus::ERROR, false,
         "Starting remote save loading",
         "Reading saved game data failed with error: Scripted cloud read failure"},
        {"open error", CloudAnswer::OPEN_ERROR, good, RemoteLoadStatus::ERROR, false,
         "Starting remote save loading",
         "Open saved game for read failed with error: Scripted cloud open failure"},
        {"damaged payload", std::nullopt, "[1,", RemoteLoadStatus::ERROR, false,
         "Saved game data not empty", "Process of remote save failed"},
        {"payload over the bound", std::nullopt, std::string(Saver::MAX_SAVE_BYTES + 1, ' '),
         RemoteLoadStatus::ERROR, false, "Saved game data not empty",
         "Process of remote save failed"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        cloud.setStoredBytes(c.stored);
        if (c.answer) {
            cloud.answerCloud(*c.answer);
        }

        const Outcome outcome = read();

        EXPECT_EQ(outcome.calls, 1);
        // Nothing written has a status of its own, EMPTY, so that a caller can tell a new account
        // from a read that failed.
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.record.has_value(), c.record);
        if (c.record) {
            EXPECT_EQ(outcome.record, saveWithMoney(42));
        }
        EXPECT_TRUE(logged(log.infoLines(), c.infoLine)) << c.infoLine;
        if (c.errorLine.empty()) {
            EXPECT_TRUE(log.errorLines().empty());
        } else {
            ASSERT_EQ(log.errorLines().size(), 1U);
            // A position of 0 means the line begins with the expected text; whatever follows it is
            // left open.
            EXPECT_EQ(log.errorLines().front().find(c.errorLine), 0U) << log.errorLines().front();
        }
        EXPECT_EQ(cloud.openedNames().back(), SaveLoader::REMOTE_SAVE_NAME);
    }
}

TEST_F(CloudSaveHelpersTest, AReadWhileSignedOutIsAnError) {
    // Undoes the sign-in of the fixture. The read must still call back once, or a load waiting for
    // it would not go on.
    cloud.signOut();
    const Outcome outcome = read();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.status, RemoteLoadStatus::ERROR);
    ASSERT_EQ(log.errorLines().size(), 1U);
    EXPECT_EQ(log.errorLines().front().find("Open saved game for read failed with error: "), 0U);
}

TEST_F(CloudSaveHelpersTest, TheCloudCopyIsTheSaveFilesBytes) {
    RemoteSaveHelper::tryToSave(saveWithMoney(7));
    frames(3);
    EXPECT_EQ(cloud.storedBytes(), SaveRecordJson::write(saveWithMoney(7)));
    // The conversion is checked on its own in both directions: record to bytes, no record to no
    // bytes, and bytes back to an equal record.
    EXPECT_EQ(RemoteSaveHelper::ObjectToByteArray(saveWithMoney(7)), cloud.storedBytes());
    EXPECT_EQ(RemoteSaveHelper::ObjectToByteArray(std::nullopt), std::nullopt);
    EXPECT_EQ(RemoteLoadHelper::byteArrayToDataObject(cloud.storedBytes()), saveWithMoney(7));
    EXPECT_TRUE(logged(log.infoLines(), "Try save to remote"));
    EXPECT_TRUE(logged(log.infoLines(), "Data saved to remote successfull"));
}

TEST_F(CloudSaveHelpersTest, OverlappingWritesEndWithTheLatestRecord) {
    // The second save's open fails; the first one's, still on its way when the second save
    // was asked for, writes the second save.
    RemoteSaveHelper::tryToSave(saveWithMoney(1));
    // Scripted between the two saves, after the first has asked to open, so the failure falls on
    // the second.
    cloud.answerCloud(CloudAnswer::OPEN_ERROR);
    RemoteSaveHelper::tryToSave(saveWithMoney(2));
    frames(3);

    // One open succeeded, so there is one write, and it carries 2 and not the 1 it was asked for.
    EXPECT_EQ(cloud.writeCount(), 1U);
    EXPECT_EQ(cloud.storedBytes(), SaveRecordJson::write(saveWithMoney(2)));

    // Both open: both write the latest.
    RemoteSaveHelper::tryToSave(saveWithMoney(3));
    RemoteSaveHelper::tryToSave(saveWithMoney(4));
    frames(3);
    // Two more writes on top of the earlier one make 3, and both carry 4, so their order does not
    // matter.
    EXPECT_EQ(cloud.writeCount(), 3U);
    EXPECT_EQ(cloud.storedBytes(), SaveRecordJson::write(saveWithMoney(4)));
}

TEST_F(CloudSaveHelpersTest, AFailedCloudWriteIsLoggedAndNotRetried) {
    // A known record is stored beforehand, so the end of the test can show that neither failure
    // damaged it.
    cloud.setStoredBytes(SaveRecordJson::write(saveWithMoney(1)));
    cloud.failNextWrite("quota exceeded");
    RemoteSaveHelper::tryToSave(saveWithMoney(2));
    frames(3);
    // The whole list is compared, so a second attempt that logged another error would fail here.
    EXPECT_EQ(log.errorLines(),
              std::vector<std::string>{"Error during saving game to remote: quota exceeded"});

    cloud.answerCloud(CloudAnswer::OPEN_ERROR);
    RemoteSaveHelper::tryToSave(saveWithMoney(3));
    frames(3);
    ASSERT_EQ(log.errorLines().size(), 2U);
    EXPECT_EQ(log.errorLines().back().find("Saving game to remote failed, error: " +
                                           std::string(ScriptedCloudService::OPEN_ERROR_TEXT)),
              0U)
        << log.errorLines().back();
    EXPECT_EQ(cloud.storedBytes(), SaveRecordJson::write(saveWithMoney(1)));
    // Neither the record stored by the test nor a failed write counts as a write, so 0 means that
    // no later attempt got through.
    EXPECT_EQ(cloud.writeCount(), 0U);
}

}  // namespace
}  // namespace inkvale::test
