/*
 * Checks how ScriptedCloudService answers sign-ins, opens, reads and writes while the test steps
 * the loop by hand. A case makes a call, runs loop.frame() to let its answer land, and compares
 * the text collected in events with the expected order. Answers come from the queues filled by
 * answerSignIn and answerCloud. With nothing queued a call gets its default, or waits if
 * holdUnansweredCalls is on, though opens do not wait. An open needs a signed-in player, and
 * reads, writes and deletes need the handle such an open gave.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/cloud/ScriptedCloudService.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"

namespace inkvale::test {
namespace {

using CloudAnswer = ScriptedCloudService::CloudAnswer;
using SignInAnswer = ScriptedCloudService::SignInAnswer;
using SavedGame = CloudSaveService::SavedGame;

// The fake on a virtual-time loop, with what its callbacks gave recorded as text so a case
// reads as the order of events the game would see.
class ScriptedCloudServiceTest : public ::testing::Test {
protected:
    // Subscribing before any sign-in puts both outcomes into events. The lambdas hold this, which
    // works because the fixture outlives the frames that call them.
    ScriptedCloudServiceTest() {
        cloud.signedIn.add([this] { events.emplace_back("signedIn"); });
        cloud.signInFailed.add([this] { events.emplace_back("signInFailed"); });
    }

    // Signs in and drops the resulting "signedIn" entry, so expected lists start with what the
    // case does next. It relies on no queued answer and no holding, where a sign-in succeeds on
    // the next frame. A failed ASSERT here leaves only this helper; the calling test goes on.
    void signInNow() {
        cloud.signIn();
        loop.frame();
        ASSERT_TRUE(cloud.currentPlayer().has_value());
        events.clear();
    }

    // Opens "IV_SAVE_DATA" and runs the frame that answers it.
    SavedGame open() {
        // The callback writes through a reference to this local, so the frame that answers must
        // run before the function returns. After a failed open the returned handle has isOpen
        // false.
        SavedGame opened;
        cloud.openSavedGame(
            "IV_SAVE_DATA", [this, &opened](const SavedGame& game, const std::string& error) {
                opened = game;
                events.push_back("open " + std::string(game.isOpen ? "ok" : "closed") +
                                 (error.empty() ? "" : " error"));
            });
        loop.frame();
        return opened;
    }

    // Only asks; the caller runs the frame that brings the answer. A failed read is recorded as
    // "read '' error" in these cases, because its bytes are empty.
    void read(const SavedGame& game) {
        cloud.readSavedGameData(game, [this](const std::string& bytes, const std::string& error) {
            events.push_back("read '" + bytes + "'" + (error.empty() ? "" : " error"));
        });
    }

    // An empty error text means success, so any other text is recorded behind "write error: ".
    void write(const SavedGame& game, const std::string& bytes) {
        cloud.writeSavedGameData(game, bytes, [this](const std::string& error) {
            events.push_back(error.empty() ? "written" : "write error: " + error);
        });
    }

    Process process;
    VirtualTimeSource time;
    // Declaration order matters: the loop is built on time and the cloud on the loop, so each must
    // exist before the next, and destruction runs the other way round.
    GameLoop loop{time};
    ScriptedCloudService cloud{loop, {"Ольга", "p-42"}};
    std::vector<std::string> events;
};

// currentPlayer changes only when the frame delivers the event, so code that reads the player
// right after signIn() still finds nobody. signOut() takes effect at once, without a frame.
TEST_F(ScriptedCloudServiceTest, SignInIsAnsweredOnTheNextFrameNeverInsideTheCall) {
    EXPECT_FALSE(cloud.currentPlayer().has_value()) << "nobody is signed in at first";
    cloud.signIn();
    EXPECT_TRUE(events.empty()) << "the event must not arrive inside signIn()";
    EXPECT_FALSE(cloud.currentPlayer().has_value());
    loop.frame();
    EXPECT_EQ(events, std::vector<std::string>{"signedIn"}) << "unanswered sign-in succeeds";
    ASSERT_TRUE(cloud.currentPlayer().has_value());
    EXPECT_EQ(cloud.currentPlayer()->userName, "Ольга");
    EXPECT_EQ(cloud.currentPlayer()->playerId, "p-42");
    cloud.signOut();
    EXPECT_FALSE(cloud.currentPlayer().has_value());
}

// One answer is used up per call: the first signIn() takes FAILED and the second SUCCEEDED.
// signInCount counts both attempts, the failed one too.
TEST_F(ScriptedCloudServiceTest, QueuedSignInAnswersAreTakenInOrder) {
    cloud.answerSignIn(SignInAnswer::FAILED);
    cloud.answerSignIn(SignInAnswer::SUCCEEDED);
    cloud.signIn();
    loop.frame();
    EXPECT_FALSE(cloud.currentPlayer().has_value());
    cloud.signIn();
    loop.frame();
    EXPECT_TRUE(cloud.currentPlayer().has_value());
    EXPECT_EQ(events, (std::vector<std::string>{"signInFailed", "signedIn"}));
    EXPECT_EQ(cloud.signInCount(), 2U);
}

// With holding on and nothing queued, frames pass without an answer and the call stays counted in
// waitingSignIns. An answer given later is matched to it on the next frame, and the count returns
// to 0.
TEST_F(ScriptedCloudServiceTest, AHeldSignInWaitsForTheAnswerGivenLater) {
    cloud.holdUnansweredCalls(true);
    cloud.signIn();
    loop.frame();
    loop.frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(cloud.waitingSignIns(), 1U);
    cloud.answerSignIn(SignInAnswer::FAILED);
    EXPECT_TRUE(events.empty()) << "an answer to a waiting call still lands on a frame";
    loop.frame();
    EXPECT_EQ(events, std::vector<std::string>{"signInFailed"});
    EXPECT_EQ(cloud.waitingSignIns(), 0U);
}

// A callback that asks again (a read after the open) is answered a frame later, not in the
// same frame, so answers never chain inside one frame.
TEST_F(ScriptedCloudServiceTest, ACallMadeFromACallbackIsAnsweredOnTheFrameAfter) {
    signInNow();
    cloud.setStoredBytes("{\"save_version\":3}");
    cloud.openSavedGame("IV_SAVE_DATA", [this](const SavedGame& game, const std::string&) {
        events.emplace_back("opened");
        read(game);
    });
    loop.frame();
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "read '{\"save_version\":3}'"}));
}

// One row of the table. The name becomes part of the test name, so it may hold only characters
// GoogleTest accepts there, with no spaces. queued goes to answerCloud before the first open, and
// expected is the whole event list after both rounds.
struct ReadCase {
    const char* name;
    std::vector<CloudAnswer> queued;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. It makes a failure print the row's name in place of raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ScriptedCloudReadTest : public ScriptedCloudServiceTest,
                              public ::testing::WithParamInterface<ReadCase> {};

// Two reads, each after its own open, against stored bytes "B".
TEST_P(ScriptedCloudReadTest, QueuedAnswersDecideOpensAndReads) {
    signInNow();
    cloud.setStoredBytes("B");
    for (const CloudAnswer answer : GetParam().queued) {
        cloud.answerCloud(answer);
    }
    // A closed handle skips the read and its frame, so a failed open leaves one entry for its
    // round. With EMPTY then OPEN_ERROR queued, the first open passes because EMPTY is at the
    // head, the read takes EMPTY, and the second open then meets OPEN_ERROR.
    for (int i = 0; i < 2; ++i) {
        const SavedGame game = open();
        if (game.isOpen) {
            read(game);
            loop.frame();
        }
    }
    EXPECT_EQ(events, GetParam().expected);
}

// A queued answer is consumed once; when the queue runs dry, reads fall back to the stored "B". In
// the row with ERROR and SUCCESS the two reads take one answer each, and the opens between them
// take none.
INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptedCloudReadTest,
    ::testing::Values(ReadCase{"NoneQueuedReadsTheStoredBytes",
                               {},
                               {"open ok", "read 'B'", "open ok", "read 'B'"}},
                      ReadCase{"EmptyHidesTheStoredBytesOnce",
                               {CloudAnswer::EMPTY},
                               {"open ok", "read ''", "open ok", "read 'B'"}},
                      ReadCase{"ErrorGivesAnErrorText",
                               {CloudAnswer::ERROR, CloudAnswer::SUCCESS},
                               {"open ok", "read '' error", "open ok", "read 'B'"}},
                      ReadCase{"OpenErrorFailsTheFirstOpen",
                               {CloudAnswer::OPEN_ERROR},
                               {"open closed error", "open ok", "read 'B'"}},
                      ReadCase{"AnOpenErrorBehindAReadAnswerWaitsForTheSecondOpen",
                               {CloudAnswer::EMPTY, CloudAnswer::OPEN_ERROR},
                               {"open ok", "read ''", "open closed error"}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

// The waiting read passes over the OPEN_ERROR in the queue and takes the ERROR put in after it.
// The open error stays queued until the last open() meets it.
TEST_F(ScriptedCloudServiceTest, AHeldReadTakesTheAnswerGivenWhileItWaits) {
    signInNow();
    cloud.setStoredBytes("B");
    cloud.holdUnansweredCalls(true);
    const SavedGame game = open();
    ASSERT_TRUE(game.isOpen) << "opens never wait";
    read(game);
    loop.frame();
    EXPECT_EQ(cloud.waitingReads(), 1U);
    cloud.answerCloud(CloudAnswer::OPEN_ERROR);
    loop.frame();
    EXPECT_EQ(cloud.waitingReads(), 1U) << "an open error is for the next open, not the read";
    cloud.answerCloud(CloudAnswer::ERROR);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"open ok", "read '' error"}));
    EXPECT_EQ(open().isOpen, false) << "the queued open error is taken by the next open";
}

// The read was asked first, yet the sign-in is answered first, so the order within this frame is
// not the order of the calls. Both get what an unheld call would get: a success and the stored
// bytes.
TEST_F(ScriptedCloudServiceTest, ReleasingHeldCallsGivesThemTheirDefaults) {
    signInNow();
    cloud.setStoredBytes("B");
    const SavedGame game = open();
    cloud.holdUnansweredCalls(true);
    read(game);
    cloud.signIn();
    loop.frame();
    cloud.holdUnansweredCalls(false);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"open ok", "signedIn", "read 'B'"}));
}

// The bytes are stored inside the call and only the callback waits for the frame, which is why
// storedBytes is checked before loop.frame(). The write hit by failNextWrite stays out of
// writeCount, so three writes count as 2.
TEST_F(ScriptedCloudServiceTest, WritesKeepTheBytesAndAreCounted) {
    signInNow();
    const SavedGame game = open();
    write(game, "first");
    write(game, "second");
    EXPECT_EQ(cloud.storedBytes(), "second") << "the later write wins";
    cloud.failNextWrite("disk on fire");
    write(game, "third");
    loop.frame();
    EXPECT_EQ(cloud.storedBytes(), "second") << "a failed write stores nothing";
    EXPECT_EQ(cloud.writeCount(), 2U);
    read(game);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"open ok", "written", "written",
                                                "write error: disk on fire", "read 'second'"}));
    // An empty text would read as success in the write callback, so it is refused.
    EXPECT_THROW(cloud.failNextWrite(""), GameError);
}

// Deleting ends the handle: the second delete leaves deleteCount at 1 and a read through it gives
// an error. The account stays usable, so a new open succeeds and finds no bytes.
TEST_F(ScriptedCloudServiceTest, DeletingEmptiesTheAccountAndEndsTheHandle) {
    signInNow();
    cloud.setStoredBytes("B");
    const SavedGame game = open();
    cloud.deleteSavedGame(game);
    cloud.deleteSavedGame(game);
    EXPECT_EQ(cloud.deleteCount(), 1U) << "a handle that is not open any more deletes nothing";
    EXPECT_EQ(cloud.storedBytes(), "");
    read(game);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"open ok", "read '' error"}));
    // open() runs its own frame before read() is called, so one more frame is enough for the
    // read's answer.
    read(open());
    loop.frame();
    EXPECT_EQ(events.back(), "read ''") << "a fresh open reads the empty account";
}

// The game must only use handles the service opened, while a player is signed in.
TEST_F(ScriptedCloudServiceTest, HandlesOfNobodyOrNotOpenGiveErrorTexts) {
    std::string openError;
    // Nobody is signed in yet, so the open is refused, and the error text must name the saved game
    // that was asked for.
    cloud.openSavedGame("IV_SAVE_DATA", [&](const SavedGame& game, const std::string& error) {
        EXPECT_FALSE(game.isOpen);
        openError = error;
    });
    loop.frame();
    EXPECT_NE(openError.find("IV_SAVE_DATA"), std::string::npos) << openError;

    signInNow();
    // A handle built by hand is refused although its isOpen is true, so the flag alone does not
    // make a handle valid.
    const SavedGame made{"IV_SAVE_DATA", true, 999};
    write(made, "x");
    const SavedGame game = open();
    // The frame inside open() also answered the write, so events already holds the write error and
    // "open ok". The read asked after signOut() adds the third entry.
    cloud.signOut();
    read(game);
    loop.frame();
    EXPECT_EQ(cloud.writeCount(), 0U);
    ASSERT_EQ(events.size(), 3U);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // that leaves the rest of the text free.
    EXPECT_EQ(events[0].rfind("write error: ", 0), 0U) << events[0];
    EXPECT_EQ(events[2], "read '' error") << "signing out ends the handles";
    // The refused open is listed along with the successful one; the write through the hand-made
    // handle adds no name.
    EXPECT_EQ(cloud.openedNames(), (std::vector<std::string>{"IV_SAVE_DATA", "IV_SAVE_DATA"}));
}

// The exception from A's callback goes to the loop's error handler, and the same frame still goes
// on to answer B.
TEST_F(ScriptedCloudServiceTest, AFailingCallbackLeavesTheOtherAnswersOfItsFrame) {
    std::vector<std::exception_ptr> failures;
    loop.setErrorHandler([&](const std::exception_ptr& failure) { failures.push_back(failure); });
    signInNow();
    cloud.openSavedGame("A", [](const SavedGame&, const std::string&) {
        throw std::runtime_error("continuation broke");
    });
    cloud.openSavedGame(
        "B", [this](const SavedGame&, const std::string&) { events.emplace_back("B answered"); });
    loop.frame();
    EXPECT_EQ(failures.size(), 1U);
    EXPECT_EQ(events, std::vector<std::string>{"B answered"});
}

// The loop outlives the service, so a pending answer must not reach into the destroyed object on
// the next frame. The flag lives outside the inner scope so that a late call could still be seen.
TEST_F(ScriptedCloudServiceTest, AnswersStillWaitingWhenTheServiceGoesAreDropped) {
    bool called = false;
    {
        ScriptedCloudService shortLived(loop);
        shortLived.signIn();
        shortLived.signedIn.add([&] { called = true; });
    }
    loop.frame();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace inkvale::test
