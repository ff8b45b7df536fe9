/*
 * Plays quests to their last step on the reader's screen and checks the title, emblem and item
 * summary shown there, then the result handed back. One group of tests uses a small quest written
 * out below as XML and registered with the fixture's services; the others open quests by name and
 * follow long chains of answers. Answers are chosen by their label, and a frame is run before the
 * ending is inspected. The endings list records what the reader hands back, so it must stay empty
 * for as long as a dialog still offers a way on.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/elements/Element.h"
#include "platform/elements/Image.h"
#include "platform/elements/Text.h"
#include "reader/ReaderStyle.h"
#include "reader/ReaderTexts.h"
#include "ui/HelpingUtil.h"

// The look of an end step: its result over its text and what the run brought and cost
// below it, while the end answer keeps its order (the offer on a failure, then the
// hand-back).

namespace inkvale::test {
namespace {

constexpr std::string_view ENDINGS_SCENARIO = "КОНЦОВКИ";

// Carried in: a compass and two coins. The forest brings a lantern, three coins and a
// hidden secret; giving the compass away costs it and a coin.
constexpr std::string_view ENDINGS_QUESTS = R"(<quests>
  <quest name="endings">
    <items>
      <item name="Фонарь" number="0" id="1" singular="true" text="" share="false" hidden="false"/>
      <item name="Монеты" number="0" id="2" singular="false" text="шт." share="true" hidden="false"/>
      <item name="Тайна" number="0" id="3" singular="false" text="" share="false" hidden="true"/>
      <item name="Компас" number="0" id="4" singular="true" text="" share="true" hidden="false"/>
    </items>
    <screens>
      <step id="0"><text>Опушка.</text>
        <answer id="1"><text>Идти в лес</text><goto>1</goto>
          <items><item name="Фонарь" number="1"/><item name="Монеты" number="3"/><item name="Тайна" number="2"/></items>
        </answer>
        <answer id="2"><text>Остаться</text><goto>3</goto></answer>
      </step>
      <step id="1"><text>Чаща.</text>
        <answer id="1"><text>Отдать компас</text><goto>2</goto>
          <items><item name="Компас" number="-1"/><item name="Монеты" number="-1"/></items>
        </answer>
        <answer id="2"><text>Идти дальше</text><goto>4</goto></answer>
      </step>
      <step id="2" end="true"><text>Дом.</text><success>true</success></step>
      <step id="3" end="true"><text>Темнота.</text></step>
      <step id="4" end="true"><text>Поляна.</text><score>451</score></step>
    </screens>
  </quest>
</quests>)";

// These are starting amounts, and the ending counts only the change against them. Two coins
// carried in, three found and one given away leave four, which is shown as 2 gained.
const std::vector<ChangedItemObj> CARRIED_IN = {{"Компас", 1}, {"Монеты", 2}};

struct EndingCase {
    const char* what;
    // Labels in the order they are chosen, from step 0 on; the last one has to lead to an end
    // step.
    std::vector<std::string> answers;
    bool success;
    std::string items;
};

class ReaderEndingTest : public ReaderForksTest {
protected:
    // Two entries make the quest reachable: its name leads to the scenario, and the scenario's
    // name to the XML. Both use the same key and must be in place before start is called.
    ReaderEndingTest() {
        services.files.texts[std::string(ENDINGS_SCENARIO)] = std::string(ENDINGS_QUESTS);
        services.lookup.owners["endings"] = std::string(ENDINGS_SCENARIO);
    }
    void start() {
        QuestDataControl::startQuest("endings", CARRIED_IN, recordEnding(), std::nullopt);
        // Gives the reader frames to come up before a test looks at its elements or chooses an
        // answer.
        game.frames(2);
    }
    [[nodiscard]] bool endingShown() const { return game.isActive("EndingHeader"); }
};

TEST_F(ReaderEndingTest, AnEndStepShowsItsResultOverItsTextAndWhatTheRunBroughtAndCost) {
    // The first run gains a lantern and a net two coins (3 - 1) and loses the compass. The second
    // keeps the compass, so there is no line of losses, and it succeeds through its score of 451
    // without a success flag. The third goes straight to step 3, which has neither flag nor score,
    // and changes nothing. The hidden item gained in the first two runs is not listed.
    const std::vector<EndingCase> cases = {
        {"the success flag",
         {"Идти в лес", "Отдать компас"},
         true,
         "<b>Получено:</b> Фонарь, Монеты 2 шт.\n<b>Потеряно:</b> Компас"},
        {"a score above 450",
         {"Идти в лес", "Идти дальше"},
         true,
         "<b>Получено:</b> Фонарь, Монеты 3 шт."},
        {"a failing end", {"Остаться"}, false, "Ни находок, ни потерь."},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        for (const std::string& answer : c.answers) {
            // Looked at before each choice, so the opening step and the steps between are covered,
            // but not yet the end step.
            EXPECT_FALSE(endingShown()) << "a step on the way is no ending";
            choose(answer);
        }
        game.frames(1);
        ASSERT_TRUE(endingShown());
        EXPECT_EQ(game.text("EndingTitle"), c.success ? ReaderTexts::ENDING_SUCCESS_TITLE
                                                      : ReaderTexts::ENDING_FAILURE_TITLE);
        EXPECT_EQ(element("EndingEmblem").get<Image>()->sprite,
                  c.success ? "Images/reader/ending_success" : "Images/reader/ending_failure");
        EXPECT_EQ(game.text("EndingItems"), c.items);
        EXPECT_TRUE(game.isActive("Description Text")) << "the ending's own text stays";
        // The end step defines no answers of its own in the XML; the single label expected here is
        // the closing one.
        EXPECT_EQ(answerLabels(), std::vector<std::string>{"[Закончить квест]"});
        // Closes the run directly instead of through the end answer, which on the failing case
        // would open the offer dialog. The next case then starts from a fresh reader.
        reader().endQuest(QuestEndState::PAUSED);
        game.frames(1);
    }
}

TEST_F(ReaderEndingTest, TheEndingLooksAsTheStyleAsksAndLeavesWithTheNextStep) {
    // Stored before start, so that the reader opens in the night style and the ending takes its
    // colours from there.
    PrefsControl::savePlayerPref(PrefsEnum::QUEST_STYLE, ReaderStyle::NIGHT_STYLE);
    setBalances(100, 0, 0);
    start();
    choose("Остаться");
    game.frames(1);
    // The expected colours come from the style's own entry, so a changed shade needs no change
    // here; what is checked is that the ending uses the failure and item colours.
    const ReaderStyle& night = ReaderStyle::byNumber(ReaderStyle::NIGHT_STYLE);
    EXPECT_EQ(element("EndingTitle").get<Text>()->color,
              HelpingUtil::hexToColor(night.endingFailureColor));
    EXPECT_EQ(element("EndingItems").get<Text>()->color,
              HelpingUtil::hexToColor(night.endingItemsColor));

    // The end answer comes first, then the offer of the fork point, with the ending in view.
    choose("[Закончить квест]");
    EXPECT_EQ(dialogTitle(), "Неудачный поворот");
    EXPECT_TRUE(endingShown());
    // Nothing may be handed back while the offer is open, because accepting it continues the same
    // run.
    EXPECT_TRUE(endings.empty());
    game.tapText("Продолжить");
    game.frames(1);
    EXPECT_FALSE(endingShown()) << "back at the fork, the ending is gone";
    // Both answers of step 0 are back, including the one that led to the failure, and that one is
    // chosen again below to try the other reply.
    EXPECT_EQ(answerLabels(), (std::vector<std::string>{"Идти в лес", "Остаться"}));

    choose("Остаться");
    choose("[Закончить квест]");
    game.tapText("Нет");
    // The first visit to the end step left no entry behind, so the declined offer accounts for the
    // only one.
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "FAILED") << "declined: the run hands back as before";
}

}  // namespace
}  // namespace inkvale::test

namespace inkvale::test {
namespace {

// «Белый меч» gives its items their Russian forms: the announcements and the ending read
// them; test1 gives none and keeps the labels.
TEST_F(ReaderSceneTest, ItemsAreAnnouncedAndCountedInTheFormsTheirQuestGives) {
    open("Белый меч");
    choose("Раздать команде часть дублонов");
    choose("Идти прямо в лавку Брама");
    choose("Заплатить шесть дублонов");
    // Three choices give two announcements, since the second choice changes no items. Changes made
    // by one choice share an announcement, joined by a line break.
    EXPECT_EQ(services.toasts.toasts,
              (std::vector<std::string>{"Вы получили 8 дублонов",
                                        "Вы потеряли 6 дублонов\nВы получили старую карту"}));
    for (const char* answer :
         {"Вернуться на «Альбатрос»", "Взять Элизу и её компас", "Идти берегом, пока отлив",
          "Сразу спуститься к двери", "Нажать на камень, как велит карта", "Вскрыть гробницу Хейла",
          "Уходить с письмом, пока не поздно"}) {
        choose(answer);
    }
    game.frames(1);
    ASSERT_TRUE(game.isActive("EndingHeader"));
    EXPECT_EQ(game.text("EndingTitle"), ReaderTexts::ENDING_SUCCESS_TITLE);
    // Eight doubloons gained and six paid leave 2, so the noun takes another form than in the
    // announcement of 8. The map, announced in the accusative, is listed here in the nominative.
    EXPECT_EQ(game.text("EndingItems"),
              "<b>Получено:</b> 2 дублона, Компас Элизы, Старая карта, Письмо Хейла");
    choose("[Закончить квест]");
    // A successful run is handed back at once: no dialog has to be answered between the end answer
    // and this entry.
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "PASSED");

    // The fixture keeps collecting across runs, so the list is emptied to compare the second
    // quest's announcements alone.
    services.toasts.toasts.clear();
    open("test1");
    choose("Прочитать записку Матвея");
    choose("Взять ключ и спички");
    // The space before the line break belongs to the expected text, as does the signed amount with
    // its unit.
    EXPECT_EQ(services.toasts.toasts,
              std::vector<std::string>{"Вы получили Ключ от кладовой \nВы получили Спички +5 шт."})
        << "without forms, the labels";
}

}  // namespace
}  // namespace inkvale::test

namespace inkvale::test {
namespace {

// The second chapter played from its start to the failing end under the upturned boat:
// the ending's look, then the end answer's offer, declined, then the hand-back.
TEST_F(ReaderForksTest, TheSecondChapterFailsWithTheLookOfAFailure) {
    setBalances(100, 0, 0);
    open("Остров без имени");
    for (const char* answer : {"Попросить у Элизы её компас", "Бросить якорь в бухте",
                               "Разведать лагерь Сайласа", "Обшарить палатку Сайласа",
                               "Набить карманы дублонами", "Спрятаться под перевёрнутой шлюпкой"}) {
        choose(answer);
    }
    game.frames(1);
    ASSERT_TRUE(game.isActive("EndingHeader"));
    EXPECT_EQ(game.text("EndingTitle"), ReaderTexts::ENDING_FAILURE_TITLE);
    EXPECT_EQ(element("EndingEmblem").get<Image>()->sprite, "Images/reader/ending_failure");
    // Pins the exact end step, because the title and emblem alone would look the same on another
    // failing end.
    EXPECT_EQ(reader().passedSteps().back(), 27);
    choose("[Закончить квест]");
    EXPECT_EQ(dialogTitle(), "Неудачный поворот");
    // The end answer alone must not finish the run; the entry appears once the offer is declined.
    EXPECT_TRUE(endings.empty());
    game.tapText("Нет");
    ASSERT_EQ(endings.size(), 1U);
    EXPECT_EQ(endings[0].result, "FAILED");
    // The failed run hands back an empty item list.
    EXPECT_TRUE(endings[0].items.empty());
}

}  // namespace
}  // namespace inkvale::test
