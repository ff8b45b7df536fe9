#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/TextUtil.h"
#include "quest_engine/Answer.h"
#include "quest_engine/ChangedItemObj.h"
#include "quest_engine/ConditionChecker.h"
#include "quest_engine/IMiniQuest.h"
#include "quest_engine/ItemObj.h"
#include "quest_engine/MiniQuestCatalog.h"
#include "quest_engine/MiniStep.h"
#include "quest_engine/QuestCollection.h"
#include "quest_engine/QuestEndState.h"
#include "quest_engine/QuestFileReader.h"
#include "support/FakeQuestServices.h"
#include "support/GameProcessTest.h"

namespace inkvale::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

constexpr std::string_view SCENARIO = "ТЕСТОВЫЕ КВЕСТЫ";
constexpr std::string_view TEST_QUESTS_FILE = "AssetBundles/quests/TEST_QUESTS.xml";
constexpr std::string_view END_TEXT = MiniQuestCatalog::END_TEXT;

std::string readContentFile(std::string_view relative) {
    const std::filesystem::path path = std::filesystem::path(INKVALE_CONTENT_DIR) / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot open content file " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& testQuestsText() {
    static const std::string text = readContentFile(TEST_QUESTS_FILE);
    return text;
}

// Held items as "name number", in the order the run holds them.
std::vector<std::string> heldText(const std::vector<ChangedItemObj>& held) {
    std::vector<std::string> text;
    text.reserve(held.size());
    for (const ChangedItemObj& item : held) {
        text.push_back(item.name + " " + std::to_string(item.number));
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

enum class Outcome { RUNNING, PASSED, FAILED, ERROR };

// One play of a quest the way the reader drives it: held items and passed steps are kept
// here, the answer actions are the engine's own, and the fake reader tells where each
// action went. Anything the reader could not cope with is thrown, with the run's state.
class QuestRun {
public:
    QuestRun(const IMiniQuest& quest, FakeQuestServices& services)
        : quest_(quest), services_(services), step_(&quest.getStartStep()) {
        passedSteps_.push_back(step_->id);
    }

    [[nodiscard]] const MiniStep& step() const { return *step_; }
    [[nodiscard]] Outcome outcome() const { return outcome_; }
    [[nodiscard]] const std::vector<ChangedItemObj>& held() const { return held_; }

    [[nodiscard]] std::vector<const Answer*> visibleAnswers() const {
        std::vector<const Answer*> visible;
        for (const Answer& answer : step_->answers) {
            if (ConditionChecker::checkCondition(answer.condition.value_or(""), passedSteps_, held_,
                                                 descriptions())) {
                visible.push_back(&answer);
            }
        }
        return visible;
    }

    [[nodiscard]] std::vector<std::int32_t> visibleAnswerIds() const {
        std::vector<std::int32_t> ids;
        for (const Answer* answer : visibleAnswers()) {
            ids.push_back(answer->id);
        }
        return ids;
    }

    // Chooses the visible answer with that id; gives the toast its action showed, if any.
    std::optional<std::string> choose(std::int32_t answerId) {
        for (const Answer* answer : visibleAnswers()) {
            if (answer->id == answerId) {
                return choose(*answer);
            }
        }
        throw std::runtime_error(describe() + ": answer " + std::to_string(answerId) +
                                 " is not visible");
    }

    std::optional<std::string> choose(const Answer& answer) {
        if (outcome_ != Outcome::RUNNING) {
            throw std::runtime_error(describe() + ": the run is over");
        }
        FakeReader& reader = services_.reader;
        const std::size_t shown = reader.shownSteps.size();
        const std::size_t offers = reader.continueOffers.size();
        const std::size_t endings = reader.endings.size();
        const std::size_t toasts = services_.toasts.toasts.size();

        answer.action(held_);

        const std::size_t effects = (reader.shownSteps.size() - shown) +
                                    (reader.continueOffers.size() - offers) +
                                    (reader.endings.size() - endings);
        if (effects != 1) {
            throw std::runtime_error(describe() + ": answer " + std::to_string(answer.id) +
                                     " asked the reader " + std::to_string(effects) +
                                     " things, expected one");
        }
        if (reader.shownSteps.size() > shown) {
            step_ = reader.shownSteps.back();
            passedSteps_.push_back(step_->id);
        } else if (reader.continueOffers.size() > offers) {
            outcome_ = reader.continueOffers.back() ? Outcome::PASSED : Outcome::FAILED;
        } else if (reader.endings.back() == QuestEndState::ERROR) {
            outcome_ = Outcome::ERROR;
        } else {
            throw std::runtime_error(describe() + ": ended with " +
                                     std::string(toString(reader.endings.back())));
        }

        const std::size_t newToasts = services_.toasts.toasts.size() - toasts;
        if (newToasts > 1) {
            throw std::runtime_error(describe() + ": one answer showed " +
                                     std::to_string(newToasts) + " toasts");
        }
        return newToasts == 1 ? std::optional<std::string>(services_.toasts.toasts.back())
                              : std::nullopt;
    }

    [[nodiscard]] std::string describe() const {
        std::vector<std::string> passed;
        for (const std::int32_t id : passedSteps_) {
            passed.push_back(std::to_string(id));
        }
        return quest_.name() + " at step " + std::to_string(step_->id) + " (passed " +
               joined(passed) + "; held " + joined(heldText(held_)) + ")";
    }

private:
    [[nodiscard]] std::span<const ItemObj> descriptions() const {
        const std::vector<ItemObj>* items = quest_.getItemsDescriptions();
        return items != nullptr ? std::span<const ItemObj>(*items) : std::span<const ItemObj>();
    }

    const IMiniQuest& quest_;
    FakeQuestServices& services_;
    const MiniStep* step_;
    Outcome outcome_ = Outcome::RUNNING;
    std::vector<ChangedItemObj> held_;
    std::vector<std::int32_t> passedSteps_;
};

// The shipped file served through the real catalogue as the scenario "ТЕСТОВЫЕ КВЕСТЫ".
class TestQuestsTest : public GameProcessTest {
protected:
    TestQuestsTest() {
        services.files.texts[std::string(SCENARIO)] = testQuestsText();
        services.lookup.owners["test1"] = std::string(SCENARIO);
        services.lookup.owners["test2"] = std::string(SCENARIO);
    }

    static MiniQuestCatalog& catalog() { return MiniQuestCatalog::instance(); }
    static const IMiniQuest& quest(std::string_view name) { return catalog().getQuest(name); }
    static const QuestObj& fileQuest(const QuestCollection& file, std::string_view name) {
        for (const QuestObj& quest : file.quests) {
            if (quest.name == name) {
                return quest;
            }
        }
        throw std::runtime_error("No quest " + std::string(name) + " in the file");
    }

    FakeQuestServices services;
};

TEST_F(TestQuestsTest, BothQuestsBuildFromTheShippedFile) {
    const MiniQuestCatalog::QuestList& quests = catalog().getQuests(SCENARIO);

    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0]->name(), "test1");
    EXPECT_EQ(quests[1]->name(), "test2");
    EXPECT_EQ(&quest("test1"), quests[0].get());
    EXPECT_EQ(&quest("test2"), quests[1].get());
    for (const auto& built : quests) {
        EXPECT_FALSE(built->description().empty()) << built->name();
        ASSERT_NE(built->getItemsDescriptions(), nullptr) << built->name();
        EXPECT_EQ(built->getItemsDescriptions()->size(), 5u) << built->name();
        EXPECT_EQ(built->getStartStep().id, 0) << built->name();
    }
    EXPECT_EQ(services.files.reads[std::string(SCENARIO)], 1);
    EXPECT_TRUE(reports().reports().empty());
    EXPECT_TRUE(boxes().boxes().empty());
    EXPECT_TRUE(log.errorLines().empty());
}

TEST_F(TestQuestsTest, SuccessfulEndsAreTheStepsMarkedSuccessInAnyLetterCase) {
    catalog().loadScenarioQuests(SCENARIO);

    // test1 spells the flag "True", "true" and "TRUE"; its ends that pass on score alone
    // (500) are not listed, nor are those of test2 (451).
    EXPECT_THAT(catalog().getSuccessfulEndsOfQuest("test1"), Optional(ElementsAre(13, 14, 15)));
    EXPECT_THAT(catalog().getSuccessfulEndsOfQuest("test2"), Optional(ElementsAre(13, 14)));
}

TEST_F(TestQuestsTest, EachEndClosesTheQuestWithItsResult) {
    struct EndCase {
        std::string_view quest;
        std::int32_t step;
        bool passes;
        std::string_view why;
    };
    const EndCase cases[] = {
        {"test1", 13, true, "success True"},
        {"test1", 14, true, "success true"},
        {"test1", 15, true, "success TRUE, end True"},
        {"test1", 16, true, "score 500, no success"},
        {"test1", 17, false, "score 450, no success"},
        {"test1", 18, false, "neither score nor success"},
        {"test2", 13, true, "success true"},
        {"test2", 14, true, "success True"},
        {"test2", 15, true, "score 451, no success"},
        {"test2", 16, false, "neither score nor success"},
        {"test2", 17, false, "score 450, no success"},
    };
    for (const EndCase& end : cases) {
        SCOPED_TRACE(std::string(end.quest) + " step " + std::to_string(end.step) + ": " +
                     std::string(end.why));
        const MiniStep& step = quest(end.quest).getStep(end.step);
        ASSERT_EQ(step.answers.size(), 1u);
        EXPECT_EQ(step.answers[0].id, 1);
        EXPECT_EQ(step.answers[0].text, END_TEXT);
        EXPECT_EQ(step.answers[0].condition, "");

        const std::size_t before = services.reader.continueOffers.size();
        std::vector<ChangedItemObj> held;
        step.answers[0].action(held);
        ASSERT_EQ(services.reader.continueOffers.size(), before + 1);
        EXPECT_EQ(services.reader.continueOffers.back(), end.passes);
    }
    EXPECT_TRUE(services.reader.shownSteps.empty());
    EXPECT_TRUE(services.reader.endings.empty());
}

// Asking Efim about his boat is a written branch: his story, then the stove and the tea.
// Without the log book the entry in it is not offered.
TEST_F(TestQuestsTest, Test1AskingEfimAboutTheBoatLeadsToHisStory) {
    QuestRun run(quest("test1"), services);
    // The yard, the storeroom door broken in, matches from the house, the lamp, Efim.
    for (const std::int32_t answer : {2, 2, 1, 3, 3, 1, 1, 1, 2}) {
        run.choose(answer);
    }
    ASSERT_EQ(run.step().id, 11);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(2, 3));

    run.choose(3);
    EXPECT_EQ(run.step().id, 19);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(2));
    run.choose(2);
    EXPECT_EQ(run.step().id, 14);
    run.choose(1);
    EXPECT_EQ(run.outcome(), Outcome::PASSED);
    EXPECT_TRUE(services.reader.endings.empty());
}

// The careful night: the note, the log book, a wasted trip up the tower, the storeroom by
// match light, then Efim and the entry in the log.
TEST_F(TestQuestsTest, Test1PlaysThroughToTheLogBookEnding) {
    QuestRun run(quest("test1"), services);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 2));

    EXPECT_EQ(run.choose(1), std::nullopt);
    EXPECT_EQ(run.step().id, 1);
    EXPECT_EQ(run.choose(2),
              "Вы получили Ключ от кладовой \nВы получили Спички +5 шт.\n"
              "Вы получили Вахтенный журнал ");
    EXPECT_EQ(run.step().id, 2);
    // Holding the key, breaking the door in is not offered; both answers of step 1 led here.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 3));

    run.choose(3);
    EXPECT_EQ(run.step().id, 4);
    // No kerosene yet: lighting the lamp is hidden.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(2));
    // The only change is to the hidden worry, so nothing is announced.
    EXPECT_EQ(run.choose(2), std::nullopt);
    EXPECT_EQ(run.step().id, 2);
    EXPECT_THAT(heldText(run.held()),
                ElementsAre("Ключ от кладовой 1", "Спички 5", "Вахтенный журнал 1", "Тревога 1"));

    run.choose(1);
    EXPECT_EQ(run.step().id, 3);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 2));
    EXPECT_EQ(run.choose(2), "Вы потеряли Ключ от кладовой \nВы потеряли Спички -1 шт.");
    EXPECT_EQ(run.step().id, 6);
    EXPECT_EQ(run.choose(1), "Вы получили Керосин +4 л");
    EXPECT_EQ(run.step().id, 2);
    // The storeroom is done with: only the tower is left.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(3));

    run.choose(3);
    EXPECT_EQ(run.step().id, 4);
    // The answer hidden on the first climb is there now.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1));
    EXPECT_EQ(run.choose(1), "Вы потеряли Керосин -2 л\nВы потеряли Спички -1 шт.");
    EXPECT_EQ(run.step().id, 8);
    EXPECT_THAT(heldText(run.held()),
                ElementsAre("Спички 3", "Вахтенный журнал 1", "Тревога 1", "Керосин 2"));

    run.choose(1);
    EXPECT_EQ(run.step().id, 9);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 2, 3));
    // Ten matches asked of three: the box goes entirely, announced by its bare name.
    EXPECT_EQ(run.choose(1), "Вы потеряли Спички");
    EXPECT_EQ(run.step().id, 11);
    EXPECT_THAT(heldText(run.held()), ElementsAre("Вахтенный журнал 1", "Тревога 1", "Керосин 2"));
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 2, 3));

    run.choose(1);
    EXPECT_EQ(run.step().id, 13);
    ASSERT_EQ(run.step().answers.size(), 1u);
    EXPECT_EQ(run.step().answers[0].text, END_TEXT);
    EXPECT_EQ(run.choose(1), std::nullopt);
    EXPECT_EQ(run.outcome(), Outcome::PASSED);
    EXPECT_THAT(services.reader.continueOffers, ElementsAre(true));
    EXPECT_EQ(services.toasts.toasts.size(), 5u);
}

// The hasty night: no note, the storeroom door broken in, matches from the chest of
// drawers, and a nap by the lamp that the score of 450 does not save.
TEST_F(TestQuestsTest, Test1PlaysThroughToAFailingEnding) {
    QuestRun run(quest("test1"), services);

    EXPECT_EQ(run.choose(2), std::nullopt);
    EXPECT_EQ(run.step().id, 2);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(2, 3));
    run.choose(2);
    EXPECT_EQ(run.step().id, 5);
    EXPECT_EQ(run.choose(1), "Вы получили Керосин +2 л");
    EXPECT_EQ(run.step().id, 2);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(3));

    run.choose(3);
    EXPECT_EQ(run.step().id, 4);
    // Kerosene but nothing to light it with.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(3));
    run.choose(3);
    EXPECT_EQ(run.step().id, 7);
    EXPECT_EQ(run.choose(1), "Вы получили Спички +2 шт.");
    EXPECT_EQ(run.step().id, 4);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1));
    // Exactly two litres: the lamp takes them all and the kerosene is gone.
    EXPECT_EQ(run.choose(1), "Вы потеряли Керосин\nВы потеряли Спички -1 шт.");
    EXPECT_EQ(run.step().id, 8);
    EXPECT_THAT(heldText(run.held()), ElementsAre("Спички 1"));

    run.choose(2);
    EXPECT_EQ(run.step().id, 10);
    // The bell: the note was not read, but the rules card was found and nothing worried
    // us. No kerosene is left to turn the flame up.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 3, 4));
    run.choose(3);
    EXPECT_EQ(run.step().id, 17);
    EXPECT_EQ(run.choose(1), std::nullopt);
    EXPECT_EQ(run.outcome(), Outcome::FAILED);
    EXPECT_THAT(services.reader.continueOffers, ElementsAre(false));
}

// A worried keeper forgets the bell: the hidden counted item feeds "!I4".
TEST_F(TestQuestsTest, Test1WorryHidesTheBell) {
    QuestRun run(quest("test1"), services);
    for (const std::int32_t answer : {2, 3, 2, 2, 1, 3, 3, 1, 1, 2}) {
        run.choose(answer);
    }
    ASSERT_EQ(run.step().id, 10);
    EXPECT_THAT(heldText(run.held()), ElementsAre("Тревога 1", "Спички 1"));
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(3, 4));
}

// test2's purse: tokens asked by bare id ("7:2", "7:1"), the bargain that only a song
// opens, and the road home that sorts what was brought.
TEST_F(TestQuestsTest, Test2PlaysThroughToBothPresents) {
    QuestRun run(quest("test2"), services);

    EXPECT_EQ(run.choose(2), "Вы получили Медные монеты +10 коп.");
    EXPECT_EQ(run.step().id, 2);
    // No tokens yet, so no shooting.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 3, 4, 5));
    EXPECT_EQ(run.choose(1),
              "Вы потеряли Медные монеты -3 коп.\nВы получили Ярмарочные жетоны +3 шт.");
    run.choose(1);
    EXPECT_EQ(run.step().id, 2);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(2, 3, 4, 5));
    EXPECT_EQ(run.choose(2), "Вы потеряли Ярмарочные жетоны -2 шт.");
    run.choose(2);
    EXPECT_EQ(run.step().id, 9);
    EXPECT_EQ(run.choose(1), "Вы потеряли Ярмарочные жетоны");
    EXPECT_EQ(run.step().id, 6);
    run.choose(1);
    EXPECT_EQ(run.choose(1), "Вы получили Расписной свисток ");
    EXPECT_EQ(run.step().id, 2);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(3, 4, 5));

    run.choose(3);
    EXPECT_EQ(run.step().id, 1);
    // Seven kopecks: neither price can be paid yet.
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(3, 4));
    run.choose(3);
    EXPECT_EQ(run.choose(1), std::nullopt);
    EXPECT_EQ(run.step().id, 1);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(2, 4));
    EXPECT_EQ(run.choose(2), "Вы потеряли Медные монеты -6 коп.\nВы получили Алая лента ");
    EXPECT_THAT(heldText(run.held()),
                ElementsAre("Медные монеты 1", "Расписной свисток 1", "Удача 1", "Алая лента 1"));

    run.choose(1);
    EXPECT_EQ(run.step().id, 2);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(4, 5));
    run.choose(5);
    EXPECT_EQ(run.step().id, 12);
    EXPECT_THAT(run.visibleAnswerIds(), ElementsAre(1, 2));
    run.choose(1);
    EXPECT_EQ(run.step().id, 14);
    run.choose(1);
    EXPECT_EQ(run.outcome(), Outcome::PASSED);
}

// What a quest file must hold that building it does not already check.
TEST_F(TestQuestsTest, ConditionsAndItemChangesNameWhatTheQuestHas) {
    const QuestCollection file = QuestFileReader::read(testQuestsText());
    ASSERT_EQ(file.quests.size(), 2u);
    for (const QuestObj& questObj : file.quests) {
        SCOPED_TRACE(questObj.name);
        ASSERT_TRUE(questObj.itemsDescriptions.has_value());
        std::set<std::int32_t> stepIds;
        for (const StepObj& step : questObj.steps) {
            stepIds.insert(step.id);
        }
        std::set<std::int32_t> itemIds;
        std::set<std::string> itemNames;
        for (const ItemObj& item : *questObj.itemsDescriptions) {
            EXPECT_TRUE(itemIds.insert(item.id).second) << "repeated item id " << item.id;
            EXPECT_TRUE(itemNames.insert(item.name).second) << "repeated item " << item.name;
        }
        for (const StepObj& step : questObj.steps) {
            // Paragraphs start at the first column; indentation would reach the screen.
            EXPECT_FALSE(step.text.empty()) << "step " << step.id;
            for (const std::string_view paragraph : TextUtil::split(step.text, '\n')) {
                EXPECT_FALSE(paragraph.empty()) << "step " << step.id << ": empty paragraph";
                EXPECT_FALSE(paragraph.starts_with(" ") || paragraph.starts_with("\t"))
                    << "step " << step.id << ": indented paragraph";
            }
            if (step.isEnd()) {
                EXPECT_TRUE(step.answers.empty()) << "end step " << step.id << " has answers";
            }
            for (const AnswerObj& answer : step.answers) {
                const std::string where =
                    "step " + std::to_string(step.id) + " answer " + std::to_string(answer.id);
                // No unwritten branch (goto below 0) either: the game would end the run
                // with an error there.
                EXPECT_EQ(stepIds.count(answer.gotoElem), 1u)
                    << where << " goes to " << answer.gotoElem;
                const std::string condition = answer.condition.value_or("");
                for (const auto& predicate :
                     ConditionChecker::splitPredicates(ConditionChecker::getFixedText(condition))) {
                    const ConditionChecker::PredicateTarget target =
                        ConditionChecker::readPredicate(predicate.text, condition);
                    const std::set<std::int32_t>& known = target.isStep ? stepIds : itemIds;
                    EXPECT_EQ(known.count(target.id), 1u) << where << ": " << predicate.text;
                }
                for (const ChangedItemObj& change :
                     answer.items.value_or(std::vector<ChangedItemObj>{})) {
                    // Held items are matched by exact name, so the change must spell it so.
                    EXPECT_EQ(itemNames.count(change.name), 1u) << where << ": " << change.name;
                    EXPECT_NE(change.number, 0) << where << ": " << change.name;
                }
            }
        }
    }
}

// The two quests are the engine's fixtures: this keeps an edit from quietly dropping a
// feature the other tests rely on.
TEST_F(TestQuestsTest, TheFileStillUsesEveryFeature) {
    const QuestCollection file = QuestFileReader::read(testQuestsText());
    std::map<std::string, bool> used;
    const auto mark = [&](const std::string& feature, bool present) {
        used[feature] = used[feature] || present;
    };
    for (const QuestObj& questObj : file.quests) {
        for (const ItemObj& item : questObj.itemsDescriptions.value_or(std::vector<ItemObj>{})) {
            mark("counted item", !item.isSingular());
            mark("singular item", item.isSingular());
            mark("hidden item", item.isHidden());
            mark("shared item", item.isShare());
        }
        for (const StepObj& step : questObj.steps) {
            const bool success = step.isSuccress();
            mark("success flag not in lower case",
                 success && step.success != std::optional<std::string>("true"));
            mark("end passing on score alone", step.isEnd() && !success && step.score > 450);
            mark("end failing at score 450", step.isEnd() && !success && step.score == 450);
            mark("plain failing end", step.isEnd() && !step.success && step.score == 0);
            std::set<std::int32_t> targets;
            for (const AnswerObj& answer : step.answers) {
                mark("two answers to one step", !targets.insert(answer.gotoElem).second);
                const std::string condition = answer.condition.value_or("");
                mark("или", condition.find("или") != std::string::npos);
                mark("и", condition.find(" и ") != std::string::npos);
                mark("+ written", condition.find('+') != std::string::npos);
                mark("* written", condition.find('*') != std::string::npos);
                mark("parentheses", condition.find('(') != std::string::npos);
                for (const auto& predicate :
                     ConditionChecker::splitPredicates(ConditionChecker::getFixedText(condition))) {
                    const std::string& text = predicate.text;
                    const bool negated = text.starts_with("!");
                    const bool amount = text.find(':') != std::string::npos;
                    const bool isStep = ConditionChecker::readPredicate(text, condition).isStep;
                    mark("step", isStep && !negated);
                    mark("negated step", isStep && negated);
                    mark("item", !isStep && !negated && !amount);
                    mark("item by bare id", !isStep && text.find('I') == std::string::npos);
                    mark("item with amount", !isStep && !negated && amount);
                    mark("negated item", !isStep && negated && !amount);
                    mark("negated item with amount", !isStep && negated && amount);
                }
            }
        }
    }
    for (const auto& [feature, present] : used) {
        EXPECT_TRUE(present) << feature;
    }
}

// Random play-throughs with a fixed seed: every step shows at least one answer whenever it
// is reached, every run ends, and together the runs reach every step of the quest.
class TestQuestsWalk : public TestQuestsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TestQuestsWalk, RandomPlayThroughsNeverGetStuckAndReachEveryStep) {
    constexpr int RUNS = 2000;
    constexpr int MAX_CHOICES = 1000;
    const IMiniQuest& played = quest(GetParam());
    const QuestCollection file = QuestFileReader::read(testQuestsText());
    std::set<std::int32_t> allSteps;
    for (const StepObj& step : fileQuest(file, GetParam()).steps) {
        allSteps.insert(step.id);
    }

    std::mt19937_64 random(20240611);
    std::set<std::int32_t> reached;
    std::map<Outcome, int> outcomes;
    for (int runIndex = 0; runIndex < RUNS; ++runIndex) {
        QuestRun run(played, services);
        try {
            int choices = 0;
            while (run.outcome() == Outcome::RUNNING) {
                reached.insert(run.step().id);
                const std::vector<const Answer*> visible = run.visibleAnswers();
                if (visible.empty()) {
                    throw std::runtime_error(run.describe() + ": no answer is visible");
                }
                if (++choices > MAX_CHOICES) {
                    throw std::runtime_error(run.describe() + ": no end after " +
                                             std::to_string(MAX_CHOICES) + " choices");
                }
                std::uniform_int_distribution<std::size_t> pick(0, visible.size() - 1);
                run.choose(*visible[pick(random)]);
            }
        } catch (const std::exception& failure) {
            FAIL() << "run " << runIndex << ": " << failure.what();
        }
        ++outcomes[run.outcome()];
    }

    EXPECT_EQ(reached, allSteps);
    EXPECT_GT(outcomes[Outcome::PASSED], 0);
    EXPECT_GT(outcomes[Outcome::FAILED], 0);
    // Every run reaches a written ending; none ends in an error.
    EXPECT_EQ(outcomes[Outcome::PASSED] + outcomes[Outcome::FAILED], RUNS);
}

INSTANTIATE_TEST_SUITE_P(BothQuests, TestQuestsWalk, ::testing::Values("test1", "test2"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

}  // namespace
}  // namespace inkvale::test
