#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/GameError.h"
#include "platform/HookBinding.h"
#include "platform/Process.h"
#include "platform/RecordingAppLifecycle.h"

namespace inkvale::test {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// A port of a test, with a name to tell its implementations apart.
class Greeter {
public:
    explicit Greeter(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Two roles one Greeter port is bound in.
struct Morning {};
struct Evening {};
using MorningBinding = Binding<Greeter, Morning>;
using EveningBinding = Binding<Greeter, Evening>;

// The name of the bound greeter, or "-" when none is.
std::string bound() {
    const Greeter* greeter = Binding<Greeter>::bound();
    return greeter != nullptr ? greeter->name() : "-";
}

TEST(BindingTest, ANestedBindingShadowsTheOuterOneAndGivesItBackWhenItEnds) {
    const Process process;
    Greeter outer("outer");
    Greeter inner("inner");
    EXPECT_EQ(bound(), "-");
    {
        const Binding<Greeter> outerBinding(outer);
        EXPECT_EQ(&Binding<Greeter>::current(), &outer);
        {
            const Binding<Greeter> innerBinding(inner);
            EXPECT_EQ(bound(), "inner");
        }
        EXPECT_EQ(bound(), "outer");
    }
    EXPECT_EQ(bound(), "-");
}

// Bindings owned by objects that come and go on their own need not end in order: the
// newest standing one stays bound, and the slot never falls back to one that ended.
TEST(BindingTest, BindingsThatEndOutOfOrderNeverLeaveTheSlotOnOneThatEnded) {
    struct Case {
        const char* name;
        std::vector<int> endOrder;
        // What is bound after each end, of "a", "b", "c" made in that order.
        std::vector<std::string> boundAfter;
    };
    const std::vector<Case> cases{
        {"in reverse", {2, 1, 0}, {"b", "a", "-"}},
        {"oldest first", {0, 1, 2}, {"c", "c", "-"}},
        {"middle first", {1, 2, 0}, {"c", "a", "-"}},
        {"newest, then oldest", {2, 0, 1}, {"b", "b", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Process process;
        Greeter a("a");
        Greeter b("b");
        Greeter c3("c");
        std::vector<std::unique_ptr<Binding<Greeter>>> bindings;
        for (Greeter* greeter : {&a, &b, &c3}) {
            bindings.push_back(std::make_unique<Binding<Greeter>>(*greeter));
        }
        EXPECT_EQ(bound(), "c");
        std::vector<std::string> seen;
        for (const int index : c.endOrder) {
            bindings[static_cast<std::size_t>(index)].reset();
            seen.push_back(bound());
        }
        EXPECT_EQ(seen, c.boundAfter);
    }
}

// A throw part-way through building a set of members unwinds only what was built, in
// reverse, so the slot is back where it was.
TEST(BindingTest, AThrowHalfWayThroughAnOwnerUndoesTheBindingsItMade) {
    const Process process;
    Greeter before("before");
    const Binding<Greeter> beforeBinding(before);
    struct Owner {
        Greeter first{"first"};
        Binding<Greeter> firstBinding{first};
        Greeter second{"second"};
        Binding<Greeter> secondBinding{second};
        std::string fails{[]() -> std::string { throw GameError("the third part failed"); }()};
    };
    EXPECT_THROW(Owner{}, GameError);
    EXPECT_EQ(bound(), "before");
}

TEST(BindingTest, CurrentNamesThePortAndItsRoleWhenNothingIsBound) {
    const Process process;
    EXPECT_THAT([] { (void)Binding<Greeter>::current(); },
                ThrowsMessage<GameError>(HasSubstr("No inkvale::test::")));
    EXPECT_THAT([] { (void)Binding<Greeter>::current(); },
                ThrowsMessage<GameError>(HasSubstr("Greeter is bound in this game process")));
    EXPECT_THAT([] { (void)MorningBinding::current(); },
                ThrowsMessage<GameError>(HasSubstr("Greeter for inkvale::test::")));
    EXPECT_THAT([] { (void)MorningBinding::current(); },
                ThrowsMessage<GameError>(HasSubstr("Morning is bound")));
    EXPECT_THAT([] { (void)Binding<AppLifecycle>::current(); },
                ThrowsMessage<GameError>(
                    ::testing::StrEq("No inkvale::AppLifecycle is bound in this game process")));
}

TEST(BindingTest, EachRoleOfAPortHasItsOwnSlot) {
    const Process process;
    Greeter early("early");
    Greeter late("late");
    const MorningBinding morning(early);
    EXPECT_EQ(MorningBinding::bound(), &early);
    EXPECT_EQ(EveningBinding::bound(), nullptr);
    EXPECT_EQ(Binding<Greeter>::bound(), nullptr) << "the port without a role is a third slot";
    const EveningBinding evening(late);
    EXPECT_EQ(MorningBinding::bound(), &early);
    EXPECT_EQ(EveningBinding::bound(), &late);
}

// A binding belongs to the process it was made in: it restores that process's slot even
// when another process is current when it ends, and leaves the other's alone.
TEST(BindingTest, ABindingRestoresTheSlotOfTheProcessItWasMadeIn) {
    const Process outer;
    Greeter outerGreeter("outer");
    Greeter innerGreeter("inner");
    auto outerBinding = std::make_unique<Binding<Greeter>>(outerGreeter);
    {
        const Process inner;
        EXPECT_EQ(bound(), "-") << "a fresh process sees nothing of the outer one";
        const Binding<Greeter> innerBinding(innerGreeter);
        outerBinding.reset();
        EXPECT_EQ(bound(), "inner") << "the inner process keeps its own";
    }
    EXPECT_EQ(bound(), "-") << "the outer process's slot was restored";
}

// The lifecycle the game moves to the background with: the bound one, or the process's
// recorder while none is.
TEST(BindingTest, TheAppLifecycleFallsBackToTheRecorderWhileNothingIsBound) {
    const Process process;
    RecordingAppLifecycle window;
    {
        const Binding<AppLifecycle> binding(window);
        AppLifecycle::current().moveTaskToBack();
    }
    AppLifecycle::current().moveTaskToBack();
    EXPECT_EQ(window.moveTaskToBackCalls, 1);
    EXPECT_EQ(AppLifecycle::unboundRecorder().moveTaskToBackCalls, 1);
}

// A hook of the game: callbacks the binding owns.
struct Chime {
    std::function<std::string(int)> ring;
    std::function<void()> silence;
};

TEST(HookBindingTest, TheBindingOwnsTheCallbacksAndNestsAsBindingsDo) {
    const Process process;
    EXPECT_EQ(HookBinding<Chime>::bound(), nullptr);
    std::vector<std::string> heard;
    {
        const HookBinding<Chime> outer([](int times) { return "outer x" + std::to_string(times); },
                                       [&heard] { heard.emplace_back("outer silenced"); });
        {
            // An empty callback stays empty.
            const HookBinding<Chime> inner(
                [](int times) { return "inner x" + std::to_string(times); }, nullptr);
            const Chime* chime = HookBinding<Chime>::bound();
            ASSERT_NE(chime, nullptr);
            heard.push_back(chime->ring(2));
            EXPECT_FALSE(chime->silence);
        }
        const Chime* chime = HookBinding<Chime>::bound();
        ASSERT_NE(chime, nullptr);
        heard.push_back(chime->ring(1));
        chime->silence();
    }
    EXPECT_EQ(HookBinding<Chime>::bound(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"inner x2", "outer x1", "outer silenced"}));
}

}  // namespace
}  // namespace inkvale::test
