/*
 * Runs the forms of SimpleLogger::CriticalError and checks what each leaves behind: a line in the
 * error log, a forced critical_error report, a message box and a thrown GameError. The fixture
 * records the log, the reports and the boxes. A test plays the player's part by calling the box's
 * yesAction, which sends the app to the background through the lifecycle bound at that moment.
 * Later tests bind sinks that throw, or a window of their own, for the length of a scope.
 */
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Failures.h"
#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/RecordingAppLifecycle.h"
#include "platform/log/ErrorReportSink.h"
#include "platform/log/MessageBoxPresenter.h"
#include "platform/log/SimpleLogger.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

const std::string TITLE = "Непредвиденная ошибка";
// The box shows this body when the caller gives no text for the player.
const std::string DEFAULT_TEXT =
    "Возникла критическая ошибка во время работы. Приложение будет закрыто. Возможна потеря "
    "последних действий в игре. Приносим свои извинения. Отправлен отчет об ошибке, уже "
    "исправляем...";

// The failure the forms with a failure are given: a game error around a standard one.
GameError brokenQuest() {
    // The exception_ptr keeps the real type of the cause, which the described text below has to
    // name.
    return GameError("Quest 7 is broken", std::make_exception_ptr(std::invalid_argument("x")));
}
// The outer message, then ". ", then type and text of the innermost cause: "Quest 7 is broken" +
// ". " + "std::invalid_argument: x".
const std::string BROKEN_QUEST_DESCRIBED = "Quest 7 is broken. std::invalid_argument: x";

// One form of the call with everything it must produce. The call is stored as a function so that
// it runs inside the test body, with the fixture set up, and not while the cases are being built.
struct CriticalCase {
    std::string name;
    std::function<void()> call;
    std::string errorLine;
    // The keys depend on the form: "message" appears when a message was given and "error_message"
    // when a failure was given. An extra key fails the comparison.
    Parameters parameters;
    std::string body;
    std::string raisedMessage;
};

class SimpleLoggerCriticalFormTest : public GameProcessTest,
                                     public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(SimpleLoggerCriticalFormTest, LogsReportsShowsTheBoxAndRaises) {
    const CriticalCase& c = GetParam();
    try {
        c.call();
        // FAIL leaves the test here, so a call that returns does not go on to the checks below.
        FAIL() << "CriticalError returned";
    } catch (const GameError& raised) {
        EXPECT_EQ(std::string(raised.what()), c.raisedMessage);
    }

    // These checks come after the throw, so they also prove that the line, the report and the box
    // were made before CriticalError raised.
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{c.errorLine});
    EXPECT_TRUE(log.infoLines().empty());
    EXPECT_EQ(sentReports(reports()),
              (std::vector<SentReport>{{"critical_error", c.parameters, true}}));

    // Must stop the test when no box was shown, because front() on an empty list is undefined.
    ASSERT_EQ(boxes().boxes().size(), 1U);
    const auto& box = boxes().boxes().front();
    EXPECT_EQ(box.title, TITLE);
    EXPECT_EQ(box.body, c.body);
    EXPECT_EQ(box.alignment, MessageAlignment::CENTER);

    // The game keeps running until the player confirms; then it goes to the background.
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 0);
    // Calling an empty std::function would throw, so a missing action ends the test here.
    ASSERT_TRUE(box.yesAction);
    box.yesAction();
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 1);
}

// The forms differ in where their texts come from. With a message, the raised error carries that
// message alone and the failure's description goes to the log and the report. Without one, the
// raised error takes the failure's own text, "Quest 7 is broken", while the log line is the full
// description.
INSTANTIATE_TEST_SUITE_P(
    Forms, SimpleLoggerCriticalFormTest,
    ::testing::Values(
        CriticalCase{
            "MessageAndFailure",
            [] { SimpleLogger::CriticalError("Can't start quest 7", brokenQuest()); },
            "Can't start quest 7 " + BROKEN_QUEST_DESCRIBED,
            {{"message", "Can't start quest 7"}, {"error_message", BROKEN_QUEST_DESCRIBED}},
            DEFAULT_TEXT,
            "Can't start quest 7"},
        CriticalCase{"MessageAndPlayerText",
                     [] {
                         // The text for the player reaches the box only: neither the error line
                         // nor the report parameters of this case contain it.
                         SimpleLogger::CriticalError("Save file is unreadable",
                                                     std::string_view("Сохранение повреждено."));
                     },
                     "Save file is unreadable",
                     {{"message", "Save file is unreadable"}},
                     "Сохранение повреждено.",
                     "Save file is unreadable"},
        CriticalCase{"FailureAlone",
                     [] { SimpleLogger::CriticalError(brokenQuest()); },
                     BROKEN_QUEST_DESCRIBED,
                     {{"error_message", BROKEN_QUEST_DESCRIBED}},
                     DEFAULT_TEXT,
                     "Quest 7 is broken"}),
    [](const ::testing::TestParamInfo<CriticalCase>& caseInfo) { return caseInfo.param.name; });

using SimpleLoggerCriticalErrorTest = GameProcessTest;

// What CriticalError raised when called with `call`.
GameError raisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const GameError& raised) {
        // Returns a copy, so the error and its cause can be examined after the handler has ended.
        return raised;
    }
    // The function returns a value, so a fatal gtest assertion cannot be used here; an exception
    // fails the test instead.
    throw std::logic_error("CriticalError raised no GameError");
}

TEST_F(SimpleLoggerCriticalErrorTest, InsideTheHandlerTheOriginalFailureBecomesTheCause) {
    struct Form {
        std::string name;
        // Takes the failure by reference so that the handled object itself reaches CriticalError.
        // A copy would have another address and break the identity check below.
        std::function<void(const std::exception&)> call;
    };
    const std::vector<Form> forms{
        {"message and failure",
         [](const std::exception& e) { SimpleLogger::CriticalError("Can't start quest 7", e); }},
        {"failure alone", [](const std::exception& e) { SimpleLogger::CriticalError(e); }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const std::exception* original = nullptr;
        const GameError raised = raisedBy([&] {
            try {
                throw std::out_of_range("step 12");
            } catch (const std::out_of_range& handled) {
                // Remembers the address of the exception being handled, to tell the same object
                // from an equal copy later.
                original = &handled;
                form.call(handled);
            }
        });
        ASSERT_TRUE(raised.cause());
        // The cause must hold the very object thrown above. Holding it also keeps it alive after
        // the handler has ended, so its text can still be read in the next check.
        EXPECT_EQ(heldFailure(raised.cause()), original);
        EXPECT_EQ(innermostCauseText(raised), "std::out_of_range: step 12");
    }
}

TEST_F(SimpleLoggerCriticalErrorTest, OutsideAHandlerTheCauseKeepsTheFailureText) {
    // No exception is being handled here and the failure is a temporary that is gone after the
    // call. The cause therefore cannot be checked by address, only for the text it kept.
    const GameError raised =
        raisedBy([] { SimpleLogger::CriticalError("Can't start quest 7", brokenQuest()); });
    ASSERT_TRUE(raised.cause());
    const std::exception* cause = heldFailure(raised.cause());
    // Guards the what() calls below against a cause that holds no std::exception.
    ASSERT_NE(cause, nullptr);
    EXPECT_NE(std::string(cause->what()).find("Quest 7 is broken"), std::string::npos)
        << cause->what();
}

TEST_F(SimpleLoggerCriticalErrorTest, PlayerTextFormRaisesWithoutCause) {
    const GameError raised = raisedBy(
        [] { SimpleLogger::CriticalError("Save file is unreadable", std::string_view("Текст")); });
    // This form is given no failure, so the error must not make up a cause.
    EXPECT_FALSE(raised.cause());
}

class ThrowingBoxes final : public MessageBoxPresenter {
public:
    void showMessageBox(std::string_view, std::string_view, std::function<void()>,
                        MessageAlignment) override {
        // Counted before the throw, so that a failed attempt to show the box is still seen by the
        // test.
        ++calls;
        throw std::runtime_error("no dialog canvas");
    }
    int calls = 0;
};

class ThrowingReports final : public ErrorReportSink {
public:
    void sendEvent(std::string_view, std::map<std::string, std::string>, bool) override {
        throw std::runtime_error("analytics offline");
    }
};

TEST_F(SimpleLoggerCriticalErrorTest, FailingBoxOrReportDoesNotHideTheCriticalError) {
    ThrowingBoxes failingBoxes;
    ThrowingReports failingReports;
    // The bindings are declared after the objects they refer to and so end first; no destroyed
    // presenter or sink stays bound.
    const Binding<MessageBoxPresenter> boxesBinding(failingBoxes);
    const Binding<ErrorReportSink> reportsBinding(failingReports);

    const std::vector<std::function<void()>> forms{
        [] { SimpleLogger::CriticalError("first", std::invalid_argument("x")); },
        [] { SimpleLogger::CriticalError("second", std::string_view("Текст")); },
        [] { SimpleLogger::CriticalError(GameError("third")); },
    };
    std::vector<std::string> raised;
    for (const auto& form : forms) {
        raised.emplace_back(raisedBy(form).what());
    }
    // Each call must raise its own error and not the runtime_error thrown by the box or the sink.
    EXPECT_EQ(raised, (std::vector<std::string>{"first", "second", "third"}));
    // The box is tried for each form although the report has failed as well, so neither failure
    // stops the other step.
    EXPECT_EQ(failingBoxes.calls, 3);
    // Each call writes its own line first and then a note on the failed report; the failing box
    // leaves no line here. The first line also shows a failure without a cause standing as its own
    // innermost cause: "x" + ". " + "std::invalid_argument: x".
    EXPECT_EQ(log.errorLines(),
              (std::vector<std::string>{
                  "first x. std::invalid_argument: x",
                  "Can't send the critical_error report: analytics offline", "second",
                  "Can't send the critical_error report: analytics offline",
                  "third. inkvale::GameError: third",
                  "Can't send the critical_error report: analytics offline"}));
}

// The confirmation asks for the lifecycle when the player confirms, not when the box shows:
// a box raised while the game starts, before the window binds its lifecycle, minimises the
// window once it is there; one confirmed after the window closed goes to the recorder.
TEST_F(SimpleLoggerCriticalErrorTest, ConfirmationGoesToTheLifecycleBoundWhenThePlayerConfirms) {
    const auto raise = [](const char* message) {
        EXPECT_THROW(SimpleLogger::CriticalError(message, std::string_view("Текст")), GameError);
        // The recorder keeps earlier boxes, so the newest one is at the back. The action is
        // returned as a copy and can be called at any later point.
        return boxes().boxes().back().yesAction;
    };
    const auto atStartUp = raise("Save file is unreadable");
    RecordingAppLifecycle window;
    // Lives outside the block so that a box raised while the window is bound can be confirmed
    // after the binding has ended.
    std::function<void()> whileOpen;
    {
        const Binding<AppLifecycle> binding(window);
        whileOpen = raise("Quest 7 is broken");
        // This box was raised before the binding existed. Confirming it now must count on the
        // window, 0 to 1, and leave the recorder at 0.
        atStartUp();
        EXPECT_EQ(window.moveTaskToBackCalls, 1);
        EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 0);
    }
    // The reverse case: raised with the window bound, confirmed without it. The window stays at 1
    // and the recorder goes to 1.
    whileOpen();
    EXPECT_EQ(window.moveTaskToBackCalls, 1) << "the closed window is not asked";
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 1);
}

}  // namespace
}  // namespace inkvale::test
