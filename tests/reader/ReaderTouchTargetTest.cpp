#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderSceneFixture.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/InputField.h"
#include "platform/elements/Rect.h"
#include "platform/elements/Slider.h"
#include "platform/elements/Toggle.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

// Every control of the reader scene, as laid out for the player, is at least 120 reference
// pixels wide and tall: the whole tree is walked, so a control added later is held to it
// as well.

namespace inkvale::test {
namespace {

constexpr float MIN_TARGET = 120.0F;

bool takesTaps(const Element& element) {
    const auto enabled = [](const auto* component) {
        return component != nullptr && component->enabled();
    };
    return enabled(element.get<Button>()) || enabled(element.get<Toggle>()) ||
           enabled(element.get<InputField>()) || enabled(element.get<Slider>());
}

std::string pathOf(const Element& element) {
    std::string path = element.name();
    for (const Element* up = element.parent(); up != nullptr; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

void collectSmall(const Element& element, std::vector<std::string>& small, int& targets) {
    if (!element.activeSelf() || element.isDestroyed()) {
        return;
    }
    if (takesTaps(element)) {
        ++targets;
        const Rect& rect = element.rect();
        if (rect.width < MIN_TARGET || rect.height < MIN_TARGET) {
            small.push_back(pathOf(element) + " is " + std::to_string(rect.width) + " x " +
                            std::to_string(rect.height));
        }
    }
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        collectSmall(element.child(i), small, targets);
    }
}

class ReaderTouchTargetTest : public ReaderForksTest {
protected:
    // The controls of the reader scene under 120 px, and how many controls there were.
    std::vector<std::string> smallTargets(int& targets) {
        game.host().layOut();
        std::vector<std::string> small;
        targets = 0;
        SceneManager::current().forEachScene([&](Scene& scene) {
            if (scene.name() != "QuestScene") {
                return;
            }
            for (std::size_t i = 0; i < scene.rootCount(); ++i) {
                collectSmall(scene.root(i), small, targets);
            }
        });
        return small;
    }
    void expectAllLarge(const char* moment, int atLeast) {
        SCOPED_TRACE(moment);
        int targets = 0;
        const std::vector<std::string> small = smallTargets(targets);
        EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
        EXPECT_GE(targets, atLeast) << "the walk reached the screen's controls";
    }
};

TEST_F(ReaderTouchTargetTest, EveryControlOfTheReaderIsAtLeast120PixelsEachWay) {
    setBalances(0, 1, 1);
    open("test1");
    // Five icon strip buttons, two answers with their eyes, the ribbon, the settings panel's
    // size buttons, bookmark area and both pictures, the way out and the report.
    expectAllLarge("a step with two answers", 16);

    showSettings();
    expectAllLarge("the settings panel shown", 16);
    game.tap("ReportButton");
    game.frames(1);
    expectAllLarge("a dialog over the reader", 18);
    game.tapText("Нет");
    hideSettings();

    choose("Прочитать записку Матвея");
    game.wait(0.3);
    tapEyeOf("Взять ключ и спички");
    game.tapText("Да");
    expectAllLarge("an eye preview", 14);
    game.tapText("[Вернуться назад]");
    reader().endQuest(QuestEndState::PAUSED);

    resume("test1", "0,2,4,8,10,18", "2,3,1,2,4", {});
    expectAllLarge("an ending", 14);
}

TEST_F(ReaderTouchTargetTest, TheRibbonOverTheTextOffersABookmark) {
    setBalances(0, 1, 0);
    open("test1");
    game.tap("SmallBookmarkArea");
    game.frames(1);
    EXPECT_EQ(dialogTitle(), "Новая закладка");
    EXPECT_TRUE(game.animatorFlag("CanvasSettings", "isShowing"))
        << "as the bookmark area, it opens the settings panel";
    game.tapText("Да");
    ASSERT_TRUE(reader().bookmark().has_value());
    EXPECT_EQ(reader().bookmark()->passedSteps, "0");
}

}  // namespace
}  // namespace inkvale::test
