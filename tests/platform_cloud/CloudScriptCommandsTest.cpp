/*
 * Runs the cloud's word commands against a bound service and checks what its callbacks then
 * report. CloudScriptCommands::answer takes nothing but a word, so it finds the service through
 * Binding<CloudSaveService>, which has to exist first. The scripted service delivers its answers
 * when the loop runs a frame, so the tests run frames between asking and checking. The last test
 * covers the words that fail.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/Process.h"
#include "platform/cloud/CloudScriptCommands.h"
#include "platform/cloud/LocalCloudService.h"
#include "platform/cloud/ScriptedCloudService.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

// Gives the GameError's text, or a marker no expected substring matches, so a word that wrongly
// succeeds fails the test too.
std::string failureOf(std::string_view word) {
    try {
        CloudScriptCommands::answer(word);
    } catch (const GameError& failure) {
        return failure.what();
    }
    return "<no failure>";
}

class CloudScriptCommandsTest : public ::testing::Test {
protected:
    Process process;
    VirtualTimeSource time;
    // The loop is built on the time source and the cloud on the loop, so this declaration order
    // matters.
    GameLoop loop{time};
    ScriptedCloudService cloud{loop};
};

TEST_F(CloudScriptCommandsTest, TheWordsAnswerTheScriptedCloud) {
    const Binding<CloudSaveService> binding(cloud);
    std::vector<std::string> seen;
    cloud.signedIn.add([&] { seen.emplace_back("signedIn"); });
    cloud.signInFailed.add([&] { seen.emplace_back("signInFailed"); });
    // Answers are used in the order given: the first signIn() below fails and the second succeeds.
    CloudScriptCommands::answer("sign-in-failed");
    CloudScriptCommands::answer("signed-in");
    cloud.signIn();
    loop.frame();
    cloud.signIn();
    loop.frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"signInFailed", "signedIn"}));

    cloud.setStoredBytes("B");
    CloudScriptCommands::answer("open-error");
    CloudScriptCommands::answer("empty");
    CloudScriptCommands::answer("error");
    for (int i = 0; i < 3; ++i) {
        cloud.openSavedGame(
            "IV_SAVE_DATA", [&](const CloudSaveService::SavedGame& game, const std::string& error) {
                if (!game.isOpen) {
                    seen.push_back("open failed: " + error);
                    return;
                }
                cloud.readSavedGameData(game, [&](const std::string& bytes, const std::string& e) {
                    seen.push_back("read '" + bytes + "'" + (e.empty() ? "" : " " + e));
                });
            });
        // One frame answers the open; its callback may start a read, which the second frame
        // answers.
        loop.frame();
        loop.frame();
    }
    // Two sign-in events plus one line for each of the three opens.
    ASSERT_EQ(seen.size(), 5U);
    EXPECT_THAT(seen[2], HasSubstr("open failed: "));
    EXPECT_EQ(seen[3], "read ''");
    EXPECT_EQ(seen[4], "read '' " + std::string(ScriptedCloudService::READ_ERROR));
}

TEST_F(CloudScriptCommandsTest, AHeldSignInIsAnsweredByTheCommand) {
    const Binding<CloudSaveService> binding(cloud);
    cloud.holdUnansweredCalls(true);
    cloud.signIn();
    // The sign-in is already waiting here, so the word answers it rather than one to come.
    CloudScriptCommands::answer("signed-in");
    loop.frame();
    ASSERT_TRUE(cloud.currentPlayer().has_value());
    EXPECT_EQ(cloud.waitingSignIns(), 0U);
}

TEST_F(CloudScriptCommandsTest, FailuresSayWhatIsMissing) {
    EXPECT_THAT(failureOf("empty"), HasSubstr("No cloud saved-games service is bound"));
    // Still nothing is bound, yet the unknown word is what gets reported.
    EXPECT_THAT(failureOf("sometimes"), HasSubstr("'sometimes' is no cloud answer"));

    SceneManager scenes;
    LocalCloudService local(loop, scenes, "/nonexistent-cloud");
    const Binding<CloudSaveService> binding(local);
    EXPECT_THAT(failureOf("signed-in"), HasSubstr("through its sheet"));
}

}  // namespace
}  // namespace inkvale::test
