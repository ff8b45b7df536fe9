/*
 * Checks what SimpleLogger::Error writes to the error log and sends as a report when given a
 * message, a failure, both, or a null failure. The first tests read the fixture's recorder. The
 * later ones bind a sink of their own for a scope, one that throws or one that logs another error
 * while sending, and check that the caller notices nothing and that later errors are still
 * reported. The order of the log lines matters: the message comes before any note about its
 * report.
 */
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Failures.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/log/ErrorReportSink.h"
#include "platform/log/SimpleLogger.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using SimpleLoggerErrorTest = GameProcessTest;

TEST_F(SimpleLoggerErrorTest, MessageGoesToTheErrorLogAndIsReportedAtOnce) {
    SimpleLogger::Error("Не удалось сохранить игру");
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{"Не удалось сохранить игру"});
    EXPECT_TRUE(log.infoLines().empty());
    // The last value is forceSending, which is what "at once" in the test name stands for.
    EXPECT_EQ(
        sentReports(reports()),
        (std::vector<SentReport>{{"error", {{"message", "Не удалось сохранить игру"}}, true}}));
}

struct FailureCase {
    std::string name;
    // An exception_ptr keeps the dynamic type. Storing the failure as a plain std::exception would
    // slice it and lose both the type name and the cause.
    std::function<std::exception_ptr()> make;
    // The failure's message + ". " + its innermost cause.
    std::string described;
};

class SimpleLoggerFailureTest : public GameProcessTest,
                                public ::testing::WithParamInterface<FailureCase> {
protected:
    // The failure of this case, alive while the test runs.
    const std::exception& failure() {
        // Kept in a member because the returned reference points into the object that the
        // exception_ptr owns. With a local pointer it could dangle as soon as this function
        // returned.
        held_ = GetParam().make();
        const std::exception* held = heldFailure(held_);
        // There is no object to refer to in this case, so a badly built case throws and names
        // itself.
        if (held == nullptr) {
            throw std::logic_error("case " + GetParam().name + " made no std::exception");
        }
        return *held;
    }

private:
    std::exception_ptr held_;
};

TEST_P(SimpleLoggerFailureTest, MessageAndFailureAreLoggedOnOneLineAndReportedApart) {
    SimpleLogger::Error("Can't load quest 7", failure());
    const std::string& described = GetParam().described;
    // One space joins the two parts, for example "Can't load quest 7" and "bad step id.
    // std::invalid_argument: bad step id". The report keeps them under separate keys.
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{"Can't load quest 7 " + described});
    EXPECT_EQ(
        sentReports(reports()),
        (std::vector<SentReport>{
            {"error", {{"message", "Can't load quest 7"}, {"error_message", described}}, true}}));
}

TEST_P(SimpleLoggerFailureTest, FailureAloneIsLoggedAndReportedWithoutMessage) {
    SimpleLogger::Error(failure());
    const std::string& described = GetParam().described;
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{described});
    // The "message" key must be absent, not empty, when no message was given.
    EXPECT_EQ(sentReports(reports()),
              (std::vector<SentReport>{{"error", {{"error_message", described}}, true}}));
}

// A failure without a cause is its own innermost cause, so its text appears twice: "bad step id.
// std::invalid_argument: bad step id". With a cause, the outer failure gives only its text and the
// inner one adds type and text, as in "Reading save. std::out_of_range: slot 3". The two GameError
// cases show the same rule for the game's own type.
INSTANTIATE_TEST_SUITE_P(
    Failures, SimpleLoggerFailureTest,
    ::testing::Values(
        FailureCase{"StandardFailure",
                    [] { return std::make_exception_ptr(std::invalid_argument("bad step id")); },
                    "bad step id. std::invalid_argument: bad step id"},
        FailureCase{"GameErrorWrappingAStandardFailure",
                    [] {
                        return std::make_exception_ptr(
                            GameError("Quest 7 is broken",
                                      std::make_exception_ptr(std::invalid_argument("x"))));
                    },
                    "Quest 7 is broken. std::invalid_argument: x"},
        FailureCase{"NestedException",
                    [] {
                        return throwWithNested(std::runtime_error("Reading save"),
                                               std::out_of_range("slot 3"));
                    },
                    "Reading save. std::out_of_range: slot 3"},
        FailureCase{"GameErrorWithoutCause",
                    [] { return std::make_exception_ptr(GameError("Нет предмета")); },
                    "Нет предмета. inkvale::GameError: Нет предмета"}),
    [](const ::testing::TestParamInfo<FailureCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(SimpleLoggerErrorTest, AbsentFailureIsReportedWithAnEmptyErrorMessage) {
    // The cast gives the null a type, so the call goes to the form that takes a pointer to a
    // failure.
    SimpleLogger::Error(static_cast<const std::exception*>(nullptr));
    // Only the number of lines is fixed here, not the wording for an absent failure.
    EXPECT_EQ(log.errorLines().size(), 1U);
    EXPECT_EQ(sentReports(reports()),
              (std::vector<SentReport>{{"error", {{"error_message", ""}}, true}}));
}

// An analytics client that fails to send, a given number of times.
class FailingReports final : public ErrorReportSink {
public:
    void sendEvent(std::string_view, std::map<std::string, std::string>, bool) override {
        // Counted before the throw, so calls gives the number of attempts to send.
        ++calls;
        throw std::runtime_error("analytics offline");
    }
    int calls = 0;
};

TEST_F(SimpleLoggerErrorTest, ReportSinkFailureStaysInsideErrorAndIsNotedInTheErrorLog) {
    FailingReports failing;
    {
        const Binding<ErrorReportSink> binding(failing);
        EXPECT_NO_THROW(SimpleLogger::Error("Save failed"));
        EXPECT_NO_THROW(SimpleLogger::Error("Load failed", std::invalid_argument("x")));
        // A failed send does not keep the next error from being sent. The notes about the failures
        // are not reported themselves, or this number would be higher than 2.
        EXPECT_EQ(failing.calls, 2);
        EXPECT_EQ(log.errorLines(),
                  (std::vector<std::string>{"Save failed",
                                            "Can't send the error report: analytics offline",
                                            "Load failed x. std::invalid_argument: x",
                                            "Can't send the error report: analytics offline"}));
    }

    // With the scope closed, reports reach the fixture's recorder again. It holds this one alone:
    // the two that failed were neither passed on to it nor sent again later.
    SimpleLogger::Error("after unbinding");
    EXPECT_EQ(sentReports(reports()),
              (std::vector<SentReport>{{"error", {{"message", "after unbinding"}}, true}}));
}

// An analytics client that logs an error of its own while it sends.
class ReentrantReports final : public ErrorReportSink {
public:
    void sendEvent(std::string_view eventName, std::map<std::string, std::string>, bool) override {
        // Noted before the nested call, so that an unwanted second entry would show up in the
        // list.
        sent.emplace_back(eventName);
        // If Error called the sink again from here, the two would call each other without end.
        SimpleLogger::Error("analytics queue is full");
    }
    std::vector<std::string> sent;
};

TEST_F(SimpleLoggerErrorTest, ReportSinkThatLogsAnErrorIsNotCalledAgainFromInside) {
    ReentrantReports reentrant;
    const Binding<ErrorReportSink> binding(reentrant);
    SimpleLogger::Error("Save failed");
    EXPECT_EQ(reentrant.sent, std::vector<std::string>{"error"});
    // Only the report of the inner error is dropped; its line is still written, after the line of
    // the outer one.
    EXPECT_EQ(log.errorLines(),
              (std::vector<std::string>{"Save failed", "analytics queue is full"}));

    // The guard is lifted once the report is sent.
    SimpleLogger::Error("Load failed");
    EXPECT_EQ(reentrant.sent, (std::vector<std::string>{"error", "error"}));
}

// An analytics client whose failure is no std::exception.
class ThrowingIntReports final : public ErrorReportSink {
public:
    void sendEvent(std::string_view, std::map<std::string, std::string>, bool) override {
        ++calls;
        // Fails on the first send only, so the second error can show a report going through with
        // no note after it.
        if (calls == 1) {
            // An int is not caught by a handler for std::exception, so this reaches whatever deals
            // with other types.
            throw 42;
        }
    }
    int calls = 0;
};

// A sink failure of any kind is noted and must not leave the re-entry guard set, or no
// later error of the process would ever be reported.
TEST_F(SimpleLoggerErrorTest, ReportSinkThrowingANonStandardFailureDoesNotStopLaterReports) {
    ThrowingIntReports sink;
    const Binding<ErrorReportSink> binding(sink);
    EXPECT_NO_THROW(SimpleLogger::Error("Save failed"));
    SimpleLogger::Error("Load failed");
    EXPECT_EQ(sink.calls, 2);
    // Stops the test before the indexing below. The three lines are the first message, the note on
    // its failed report and the second message.
    ASSERT_EQ(log.errorLines().size(), 3U);
    EXPECT_EQ(log.errorLines()[0], "Save failed");
    // Only the start is compared, since a thrown int has no what() text to quote.
    EXPECT_THAT(log.errorLines()[1], ::testing::StartsWith("Can't send the error report"));
    EXPECT_EQ(log.errorLines()[2], "Load failed");
}

}  // namespace
}  // namespace inkvale::test
