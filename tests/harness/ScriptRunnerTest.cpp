/*
 * Feeds short text scripts to ScriptRunner against a headless game and checks the exit code, the
 * printed output and the exact error text. Scripts mostly go through the fixture's run(), which
 * clears both streams but leaves the game alone, so a later script in the same test carries on
 * from the scene the earlier one left. Two kinds of failure are told apart: a line that cannot be
 * parsed stops the script before its first command, while a command that fails during the run
 * stops it at that line, with the earlier commands already applied.
 */
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HarnessPanel.h"
#include "HeadlessGame.h"
#include "platform/GameError.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/elements/ScrollRect.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/OutstandingRequests.h"
#include "platform/loop/GameLoop.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;

class ScriptRunnerTest : public ::testing::Test {
protected:
    // Done in the constructor, which GoogleTest runs before the test body, so the name is
    // registered by the time a script or test loads a scene.
    ScriptRunnerTest() { game.registerBehaviour<HarnessPanel>("HarnessPanel"); }

    // Builds a fresh runner per call, so handlers given to one runner do not reach the next. The
    // name "t.txt" is just the label that prefixes error lines; the script itself comes from the
    // string.
    int run(const std::string& script) {
        out.str({});
        errors.str({});
        std::istringstream in(script);
        ScriptRunner runner(game.host(), out, errors);
        return runner.run(in, "t.txt");
    }

    HeadlessGame game{std::string(INKVALE_HARNESS_FIXTURES) + "/content"};
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(ScriptRunnerTest, APassingScriptDrivesTheSceneAndPrints) {
    // The two waits bracket the delayed change: after 1.4 s Result still reads "Clicked 2", and
    // after 1.6 s in total it reads "Delayed". The script also covers comments, blank lines, extra
    // spaces before an argument, and names and texts with and without quotes.
    const int code = run(R"(# loads its own scene
load HarnessTest

tap CountButton
expect Result "Clicked 1"
tap-text Count
expect Result "Clicked 2"
tap NameField
type   Анна
expect NameField Анна
expect "NameField" Анна
tap SoundToggle
expect ToggleState on
tap DelayButton
wait 1.4
expect Result "Clicked 2"
wait 0.2
expect Result Delayed
key back
expect Result Back
frames 2
clock +86400
clock -60
print Result
)");
    EXPECT_EQ(code, 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(out.str(), "Result: Back\n");
}

TEST_F(ScriptRunnerTest, AFailedExpectStopsWithItsLineAndWhatItSaw) {
    game.load("HarnessTest");
    const int code =
        run("tap CountButton\n\n# now it reads Clicked 1\nexpect Result Clicked 2\n"
            "tap CountButton\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors.str(), "t.txt:4: expect: Result: expected \"Clicked 2\", saw \"Clicked 1\"\n");
    // The tap after the failure did not run.
    EXPECT_TRUE(game.shows("Result", "Clicked 1"));
}

TEST_F(ScriptRunnerTest, AnEmptyTextIsExpectedInQuotes) {
    game.load("HarnessTest");
    EXPECT_EQ(run("expect NameField \"\"\n"), 0) << errors.str();
    // Result reads "Ready" until something is tapped, so this shows that an empty expected text is
    // really compared and does not match just anything.
    EXPECT_EQ(run("expect Result \"\"\n"), 1);
    EXPECT_EQ(errors.str(), "t.txt:1: expect: Result: expected \"\", saw \"Ready\"\n");
}

TEST_F(ScriptRunnerTest, FailingActionsReportTheirLineAndTheElement) {
    game.load("HarnessTest");
    EXPECT_EQ(run("tap CountButton\ntap Nowhere\n"), 1);
    EXPECT_EQ(errors.str(),
              "t.txt:2: tap: no active element \"Nowhere\" (loaded scenes: HarnessTest)\n");
    EXPECT_EQ(run("print Background\n"), 1);
    EXPECT_THAT(errors.str(), HasSubstr("t.txt:1: print: Element \"CanvasMain/Background\" "
                                        "shows no text"));
    EXPECT_EQ(run("load NoSuchScene\n"), 1);
    EXPECT_THAT(errors.str(), HasSubstr("t.txt:1: load: Scene 'NoSuchScene' not found"));
}

TEST_F(ScriptRunnerTest, InvalidLinesAreReportedBeforeAnythingRuns) {
    game.load("HarnessTest");
    const int code = run("tap CountButton\njump CountButton\nwait soon\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors.str(),
              "t.txt:2: unknown command \"jump\"\n"
              "t.txt:3: wait needs a number of seconds, got \"soon\"\n");
    EXPECT_TRUE(game.shows("Result", "Ready"));
}

// The wheel over a list brings its last row into its window, where a tap reaches it.
TEST_F(ScriptRunnerTest, ScrollTurnsTheWheelOverTheElement) {
    EXPECT_EQ(run("load HarnessScroll\ntap Last\n"), 1) << "below the window at first";
    // Twenty notches down are 20 * 120 = 2400 px, more than the 1200 hidden, so the list stops at
    // its end, position 0. Scrolling 1.5 notches up then moves it 180 px, giving 180 / 1200 =
    // 0.15. The scene is still loaded from the run before.
    EXPECT_EQ(run("scroll List -20\ntap Last\nscroll \"List\" 1.5\n"), 0) << errors.str();
    const auto* list = game.host().require("List").get<ScrollRect>();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.5F * 120.0F / 1200.0F)
        << "back up one and a half notches of 120 px out of the 1200 hidden";
}

TEST_F(ScriptRunnerTest, ArgumentFaultsNameTheLineAndTheValue) {
    struct Case {
        const char* line;
        const char* fault;
    };
    // No scene is loaded here, as these faults are found while the lines are parsed. A fault in
    // the value quotes the whole argument back, so "scroll List down" reports "List down", and a
    // bare purchase reports an empty one.
    const Case cases[] = {
        {"tap", "tap needs an argument"},
        {"tap-text", "tap-text needs an argument"},
        {"wait -1", "wait cannot go back in time: \"-1\""},
        {"wait 1s", "wait needs a number of seconds, got \"1s\""},
        {"settle -2", "settle cannot go back in time: \"-2\""},
        {"settle soon", "settle needs a number of seconds, got \"soon\""},
        {"frames 2.5", "frames needs a whole number of frames, 0 or more, got \"2.5\""},
        {"frames -3", "frames needs a whole number of frames, 0 or more, got \"-3\""},
        {"key home", "key needs back, escape, enter or backspace, got \"home\""},
        {"scroll List", "scroll needs an element and a number of wheel notches, got \"List\""},
        {"scroll List down",
         "scroll needs an element and a number of wheel notches, got \"List down\""},
        {"expect", "expect needs an element and a text"},
        {"expect \"Result text", "expect: the quoted name has no closing quote"},
        {"clock tomorrow", "clock needs a number of seconds, got \"tomorrow\""},
        {"dump all", "dump takes no argument, got \"all\""},
        {"ad maybe", "ad needs one of finished, skipped, failed, got \"maybe\""},
        {"purchase", "purchase needs one of completed, failed, got \"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string("\n") + c.line + "\n"), 1) << c.line;
        EXPECT_EQ(errors.str(), std::string("t.txt:2: ") + c.fault + "\n") << c.line;
    }
}

// Stands in for the SDL capture: records the files asked for, or fails like a full disk.
class RecordingFrameCapture final : public FrameCapture {
public:
    void capture(const std::filesystem::path& file) override {
        // Throws before recording, so files lists just the captures that succeeded. The runner
        // puts the line and command in front of this message.
        if (failing) {
            throw GameError("Cannot write the screenshot " + file.string() + ": disk full");
        }
        files.push_back(file.string());
    }
    std::vector<std::string> files;
    bool failing = false;
};

TEST_F(ScriptRunnerTest, ScreenshotGoesToTheFrameCaptureAndNeedsOne) {
    game.load("HarnessTest");
    EXPECT_EQ(run("screenshot shot.png\n"), 1);
    EXPECT_EQ(errors.str(),
              "t.txt:1: screenshot: Cannot write the screenshot shot.png: this run has no "
              "frame capture (it needs the SDL front end)\n");

    RecordingFrameCapture capture;
    // The host is handed a pointer to a local object, so the test sets it back to null before
    // capture goes out of scope; the game outlives the test body.
    game.host().setFrameCapture(&capture);
    // An unquoted path may contain spaces and is taken whole, while quotes around a path are
    // stripped.
    EXPECT_EQ(run("screenshot shots/first one.png\ntap CountButton\nscreenshot \"b.png\"\n"), 0)
        << errors.str();
    EXPECT_EQ(capture.files, (std::vector<std::string>{"shots/first one.png", "b.png"}));
    capture.failing = true;
    EXPECT_EQ(run("screenshot c.png\n"), 1);
    EXPECT_EQ(errors.str(), "t.txt:1: screenshot: Cannot write the screenshot c.png: disk full\n");
    game.host().setFrameCapture(nullptr);
}

TEST_F(ScriptRunnerTest, CommandsThatNeedLaterPiecesFailSayingSo) {
    game.load("HarnessTest");
    // The answers here are valid and pass parsing; the command fails when it runs because no
    // handler was given to this runner through scriptFake().
    EXPECT_EQ(run("ad finished\n"), 1);
    EXPECT_EQ(errors.str(),
              "t.txt:1: ad: not available yet: ad finished needs the fake ad service\n");
    EXPECT_EQ(run("purchase completed\n"), 1);
    EXPECT_THAT(errors.str(), HasSubstr("not available yet: purchase completed"));
    EXPECT_EQ(run("cloud empty\n"), 1);
    EXPECT_THAT(errors.str(), HasSubstr("not available yet: cloud empty"));
}

// settle runs frames until nothing is outstanding, and fails when real time runs out first
// or when nothing counts the requests.
TEST_F(ScriptRunnerTest, SettleWaitsForTheOutstandingRequests) {
    game.load("HarnessTest");
    EXPECT_EQ(run("settle 1\n"), 1);
    EXPECT_EQ(errors.str(),
              "t.txt:1: settle: Nothing counts the outstanding requests: the game "
              "has no network bound\n");

    // Answers arrive one a frame.
    std::size_t outstanding = 3;
    std::size_t framesRun = 0;
    const GameLoop::CallbackId id = game.host().loop().onFrame([&] {
        ++framesRun;
        // Takes one request off per frame, 3 to 2 to 1 to 0. The test for zero matters because the
        // count is unsigned and would wrap to a huge number.
        outstanding -= outstanding > 0 ? 1 : 0;
    });
    {
        // The counter is bound for this block alone and reads outstanding by reference, so settle
        // sees the value change as frames run.
        const OutstandingRequestsBinding counting([&] { return outstanding; });
        EXPECT_EQ(run("settle 5\n"), 0) << errors.str();
        EXPECT_EQ(outstanding, 0U);
        EXPECT_GE(framesRun, 3U);

        // One that never gets its answer.
        game.host().loop().remove(id);
        // With the frame callback removed nothing lowers the count, so settle has to give up at
        // its limit. That limit is real time, which is why a steady clock measures it. The expect
        // after it adds no error, as the script has already stopped.
        outstanding = 2;
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(run("settle 0.05\nexpect Result never\n"), 1);
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
        EXPECT_EQ(errors.str(),
                  "t.txt:1: settle: 2 requests still have no answer after 0.05 seconds\n");
    }
}

// The game gives each scripted service a handler; the command passes the checked answer on,
// and a handler that throws fails the command with its message.
TEST_F(ScriptRunnerTest, ScriptedServicesGetTheirAnswersThroughTheGamesHandlers) {
    game.load("HarnessTest");
    std::vector<std::string> answers;
    std::istringstream in("ad skipped\nad finished\npurchase failed\n");
    // Handlers belong to a runner, so this test builds its own rather than calling run().
    ScriptRunner runner(game.host(), out, errors);
    runner.scriptFake("ad", [&](std::string_view answer) { answers.emplace_back(answer); });
    runner.scriptFake("purchase", [](std::string_view answer) {
        throw GameError("no purchase is waiting for " + std::string(answer));
    });
    EXPECT_EQ(runner.run(in, "t.txt"), 1);
    EXPECT_EQ(answers, (std::vector<std::string>{"skipped", "finished"}));
    EXPECT_EQ(errors.str(), "t.txt:3: purchase: no purchase is waiting for failed\n");
    // A service name the runner does not know is refused at registration, before any script runs.
    EXPECT_THROW(runner.scriptFake("lottery", [](std::string_view) {}), GameError);
}

TEST_F(ScriptRunnerTest, DumpShowsTheActiveTreeWithTextsAndStates) {
    game.load("HarnessCli");
    // Typing goes to the focused field, so the tap on NameField comes first. The tap on
    // MusicToggle then moves the focus away, which is why this dump shows no "focused" on the
    // field while the next one does.
    const int code = run("tap NameField\ntype Ян\ntap MusicToggle\ndump\n");
    EXPECT_EQ(code, 0) << errors.str();
    EXPECT_EQ(out.str(),
              "scene HarnessCli\n"
              "  Main Camera [camera]\n"
              "  CanvasCli\n"
              "    Title \"Чернильная долина\"\n"
              "    NameField [input \"Ян\"]\n"
              "    MusicToggle [toggle off]\n"
              "    PlayButton [button]\n"
              "      Text \"Играть\"\n");
    out.str({});
    // Inactive elements are left out with everything below them; states are shown.
    game.host().scenes().unloadScene("HarnessCli");
    game.load("HarnessTest");
    EXPECT_EQ(run("tap NameField\ndump\n"), 0) << errors.str();
    const std::string dump = out.str();
    EXPECT_THAT(dump, HasSubstr("\n    NameField [input \"\", placeholder \"Имя\", focused]\n"));
    EXPECT_THAT(dump, HasSubstr("\n      LockedButton [button, not interactable]\n"
                                "        Text \"Locked\"\n"));
    EXPECT_THAT(dump, HasSubstr("\n      ShowButton [button] [animator isShowing=false]\n"));
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("HiddenCount")));
}

}  // namespace
}  // namespace inkvale::test
