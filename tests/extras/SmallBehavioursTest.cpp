/*
 * Plays small scene behaviours and checks what they leave behind. A headless game runs a scene on
 * virtual time, input drives it, and the results are read from elements, static state and
 * recording doubles. The fixtures share this pattern but differ in their ground: the main scene, a
 * small beta scene with its own store, safe area and log, and the main scene with the letter
 * dialog open. Doubles are held by Binding members, so they are in place before a test body runs.
 * The first two tests need no scene and call the arithmetic directly.
 */
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "MainScreenGame.h"
#include "catalogue/GameControl.h"
#include "catalogue/InterfaceControl.h"
#include "catalogue/ValueTypeEnum.h"
#include "extras/BetaTestSettings.h"
#include "extras/GridLayourColumnSizeUpdater.h"
#include "extras/NewYearBonusAttacher.h"
#include "extras/ParticleControl.h"
#include "extras/PixelDragThresholdScaler.h"
#include "extras/PlatformServicesInitializer.h"
#include "extras/RichTextLinkHandler.h"
#include "extras/SleepSettingControl.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/AppLifecycle.h"
#include "platform/Binding.h"
#include "platform/FixedSafeArea.h"
#include "platform/RecordingAppLifecycle.h"
#include "platform/RecordingLogSink.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/SafeArea.h"
#include "platform/UrlOpener.h"
#include "platform/elements/Animator.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "platform/elements/GridLayoutGroup.h"
#include "platform/elements/Image.h"
#include "platform/elements/Padding.h"
#include "platform/elements/ParticleEmitter.h"
#include "platform/elements/RectTransform.h"
#include "platform/input/InputSystem.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/ScriptedPurchaseService.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "saves/SaveLoader.h"
#include "ui/MessageControl.h"
#include "ui/SceneControl.h"
#include "ui/TScenes.h"

// The small behaviours the shipped main scene attaches, and the ones a screen may attach,
// on the shipped main scene with the real fonts.

namespace inkvale::test {
namespace {

// Title and body both end in an element called Text, so a full path from the canvas is needed to
// tell them apart.
constexpr std::string_view DIALOG_TITLE = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelTitle/Text";
constexpr std::string_view DIALOG_BODY = "CanvasMain/CanvasDialogBox/Panel/Panel/PanelText/Text";

TEST(PixelDragThresholdScalerTest, TheThresholdGrowsWithTheDensityAndNeverFallsBelowTheSetOne) {
    struct Case {
        float dpi;
        int threshold;
        int expected;
    };
    // The expected values follow threshold * dpi / 160 as a whole number, with the set threshold
    // as the floor: 5 at 480 dpi gives 15, 5 at 200 dpi gives 6.25 and so 6, and 5 at 120 dpi
    // gives 3.75, which is raised back to 5.
    for (const Case& c : std::vector<Case>{
             {480.0F, 5, 15}, {120.0F, 5, 5}, {160.0F, 5, 5}, {400.0F, 10, 25}, {200.0F, 5, 6}}) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.threshold));
        EXPECT_EQ(PixelDragThresholdScaler::scaledThreshold(c.threshold, c.dpi), c.expected);
    }
}

TEST(GridLayourColumnSizeUpdaterTest, TwoColumnsOnAWideCanvasShareItsWidthLessPaddingAndSpacing) {
    Element grid("Body");
    GridLayoutGroup& layout = grid.add<GridLayoutGroup>();
    layout.setColumnCount(2);
    layout.setPadding(Padding{20.0F, 20.0F, 0.0F, 0.0F});
    layout.setSpacing({10.0F, 10.0F});
    GridLayourColumnSizeUpdater::fitCells(layout, 1080.0F);
    // The paddings take 40 and the one gap between two columns takes 10, so (1080 - 40 - 10) / 2 =
    // 515.
    EXPECT_FLOAT_EQ(layout.cellSize().x, 515.0F);
    EXPECT_NEAR(layout.cellSize().y, 624.8F, 0.01F);
}

class SmallBehavioursTest : public MainScreenGame {
protected:
    template <class T>
    T& behaviourOn(std::string_view name) {
        // A missing behaviour throws with the element's name, so the test fails with a readable
        // reason instead of going on with a null pointer.
        T* found = element(name).get<T>();
        if (found == nullptr) {
            throw GameError("no behaviour on " + std::string(name));
        }
        return *found;
    }
    // Adds a button under the canvas with the behaviour, woken as a layout would.
    Element& buttonWith(std::string_view type, std::string name) {
        Element& button = element("CanvasMain").addChild(std::move(name));
        button.editRectTransform().setSizeDelta({300.0F, 150.0F});
        button.add<Image>();
        button.add<Button>();
        // The behaviour comes after the Image and the Button, so both are already on the element
        // when it wakes. It may remove its button during the frame below, as the second seasonal
        // gift does, so use the returned reference only when the button is known to stay.
        game.host().behaviours().create(type, button);
        SceneManager::current().wake(button);
        game.frames(1);
        return button;
    }
    // Tests compare the restore count with a value read beforehand, because the recorder may
    // already hold calls from the scene's start.
    static RecordingAppLifecycle& lifecycle() { return AppLifecycle::unboundRecorder(); }
};

TEST_F(SmallBehavioursTest, OneTouchKeepsTheScreenLitForAMinuteAfterItEnds) {
    const SleepSettingControl& sleep = behaviourOn<SleepSettingControl>("ScreenServices");
    ASSERT_TRUE(sleep.sleepAsSettingsMode());
    const int restoredBefore = lifecycle().useSystemScreenSleepCalls;
    InputSystem& input = game.host().input();
    // The press and the release are sent separately so that the touch lasts five seconds;
    // keepScreenAwakeCalls must still be 1 after it.
    input.pointerDown({540.0F, 1000.0F});
    game.wait(5.0);
    input.pointerUp({540.0F, 1000.0F});
    game.frames(1);
    EXPECT_FALSE(sleep.sleepAsSettingsMode());
    EXPECT_EQ(lifecycle().keepScreenAwakeCalls, 1) << "asked once for the whole touch";

    // This is 58.5 s after the release but 63.5 s after the press, so a minute counted from the
    // press would already be over. The next wait brings the time since the release to 60.1 s, just
    // past the limit.
    game.wait(58.5);
    EXPECT_FALSE(sleep.sleepAsSettingsMode()) << "the minute counts from the touch's end";
    EXPECT_EQ(lifecycle().useSystemScreenSleepCalls, restoredBefore);
    game.wait(1.6);
    EXPECT_TRUE(sleep.sleepAsSettingsMode());
    EXPECT_EQ(lifecycle().useSystemScreenSleepCalls, restoredBefore + 1);
    // Two more minutes without a touch would show a timer that keeps firing, as the restore count
    // would grow again.
    game.wait(120.0);
    EXPECT_EQ(lifecycle().useSystemScreenSleepCalls, restoredBefore + 1) << "and stays so";
}

TEST_F(SmallBehavioursTest, TheShippedSceneSetsTheBuildsSwitchesAtItsStart) {
    EXPECT_NE(BetaTestSettings::betaTestSettings(), nullptr);
    EXPECT_FALSE(BetaTestSettings::isTestsEnabled()) << "the shipped build has no beta tests";
    EXPECT_TRUE(PlatformServicesInitializer::isInitialized());
    // At 160 dpi the scale is 1, so the scene must leave the input system with the unscaled
    // threshold.
    EXPECT_FLOAT_EQ(game.host().input().dragThreshold(),
                    static_cast<float>(PixelDragThresholdScaler::scaledThreshold(
                        static_cast<int>(InputSystem::DRAG_THRESHOLD_DP), 160.0F)));

    // The element carries the beta switch. Its removal needs a frame to take effect, and after
    // that the static pointer must be null and the tests must read as disabled.
    element("ScreenServices").destroy();
    game.frames(1);
    EXPECT_EQ(BetaTestSettings::betaTestSettings(), nullptr) << "a freed switch is not read";
    EXPECT_FALSE(BetaTestSettings::isTestsEnabled());
}

// The screen-wide behaviours on a small scene of a beta build.
class ExtrasSceneTest : public ::testing::Test {
protected:
    // Called from the test body, not from a constructor, so that a test can first script the store
    // or check the state before any behaviour has started.
    void load() {
        game.load("ExtrasScene");
        game.frames(2);
    }
    [[nodiscard]] bool panelShowing() const {
        return game.host().require("Panel").get<Animator>()->getBool("isShowing");
    }

    // Members are destroyed in reverse order: each binding ends before the double it refers to,
    // and the game goes last. Keep every double declared above its binding.
    HeadlessGame game{INKVALE_EXTRAS_FIXTURES};
    ScriptedPurchaseService store;
    Binding<PurchaseService> storeBinding{store};
    FixedSafeArea safeArea{SafeAreaInsets{80.0F, 40.0F}};
    Binding<SafeArea> safeAreaBinding{safeArea};
    RecordingLogSink log;
    Binding<LogSink> logBinding{log};
};

TEST_F(ExtrasSceneTest, TheFirstSceneConnectsTheStoreOncePerRunAndAFailureIsOnlyLogged) {
    // The store starts out unconnected and refuses to connect, so the single call is a real
    // attempt that fails. isInitialized is still true afterwards: it tells that the start-up step
    // has run, not that the store answered.
    store.setInitialized(false);
    store.failInitializeWith("the store is closed");
    load();
    EXPECT_EQ(store.initializeCalls(), 1);
    EXPECT_FALSE(log.errorLines().empty()) << "the failure is logged";
    EXPECT_TRUE(PlatformServicesInitializer::isInitialized());

    store.failInitializeWith("");
    // Loading the same scene again starts its behaviours anew. A flag kept by the scene would
    // allow a second attempt and bring the count to 2.
    game.host().scenes().unloadScene("ExtrasScene");
    load();
    EXPECT_EQ(store.initializeCalls(), 1) << "once per run, not per scene";
}

TEST_F(ExtrasSceneTest, ABetaBuildsSwitchIsReadFromItsScene) {
    // Checked before the load, so that the true value below can only come from the scene's switch.
    ASSERT_FALSE(SaveLoader::betaTestsEnabled());
    load();
    EXPECT_TRUE(BetaTestSettings::isTestsEnabled());
    EXPECT_TRUE(SaveLoader::betaTestsEnabled()) << "the save's loader lists the stories under test";
}

TEST_F(ExtrasSceneTest, LayoutHelpersMoveTheirElementsWhenTheyStart) {
    load();
    EXPECT_FLOAT_EQ(game.host().require("TopBar").rectTransform().offsetMax().y, -80.0F)
        << "the top edge goes below the safe area's top inset";
    // The lower edge is checked as well, which fixes the span between the two offsets at 310 - 80
    // = 230 units.
    EXPECT_FLOAT_EQ(game.host().require("TopBar").rectTransform().offsetMin().y, -310.0F);
    const RectTransform& drawer = game.host().require("Drawer").rectTransform();
    // Both offsets carry the same shift of 1080, so the drawer is moved as a whole and not
    // stretched.
    EXPECT_EQ(drawer.offsetMin(), (Vec2{1080.0F, 0.0F})) << "one width beyond the right border";
    EXPECT_EQ(drawer.offsetMax(), (Vec2{1080.0F, 0.0F}));
}

TEST_F(ExtrasSceneTest, APressBesideTheOpenPanelClosesItButNotOneOnItItsToggleOrAnOverlay) {
    load();
    struct Case {
        const char* tapped;
        bool stillShowing;
    };
    for (const Case& c : std::vector<Case>{
             {"Inside", true}, {"Toggle", true}, {"Overlay", true}, {"Beside", false}}) {
        SCOPED_TRACE(c.tapped);
        // The flag is set again before each tap, so every case starts from an open panel and does
        // not depend on what the tap before it did.
        game.host().require("Panel").get<Animator>()->setBool("isShowing", true);
        game.tap(c.tapped);
        EXPECT_EQ(panelShowing(), c.stillShowing);
    }
}

TEST_F(SmallBehavioursTest, TheSeasonalGiftIsGivenOnceARun) {
    // Amounts are compared with this starting value, so the test does not depend on how much money
    // a new game has.
    const std::int32_t before = GameControl::getValue(ValueTypeEnum::MONEY);
    buttonWith("NewYearBonusAttacher", "NewYearButton");
    game.tap("NewYearButton");
    game.frames(1);
    EXPECT_TRUE(game.shows(DIALOG_TITLE, NewYearBonusAttacher::TITLE));
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), before) << "nothing before the Ok";
    // The tap on the button only opens the dialog; the money, the saved flag and the button's
    // removal all come with the Ok.
    game.tapText("Ok");
    game.frames(2);
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), before + 80);
    EXPECT_TRUE(PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_NEWYEAR_BONUS));
    EXPECT_EQ(game.host().find("NewYearButton"), nullptr) << "the button goes with the gift";

    // The second button has another name, so the search below cannot be answered by the first one.
    // The behaviour finds the gift already taken and removes the button within the one frame that
    // buttonWith runs.
    buttonWith("NewYearBonusAttacher", "NewYearButtonAgain");
    EXPECT_EQ(game.host().find("NewYearButtonAgain"), nullptr)
        << "later in the run the button is gone at once";
    EXPECT_EQ(GameControl::getValue(ValueTypeEnum::MONEY), before + 80);
}

TEST_F(SmallBehavioursTest, TheGoldSparksStopAndStartWithoutTheEffectsThatAreGone) {
    Element& first =
        SceneManager::current().instantiate("Prefabs/GoldItems/GoldInk", element("CanvasMain"));
    Element& second =
        SceneManager::current().instantiate("Prefabs/GoldItems/GoldEye", element("CanvasMain"));
    game.frames(1);
    ASSERT_EQ(ParticleControl::particlesCount(), 2U);
    // The emitter sits on a child of the prefab, and the reference stays valid because only the
    // first prefab is destroyed.
    ParticleEmitter& kept = *second.findPath("Sparkles")->get<ParticleEmitter>();
    first.destroy();
    game.frames(1);

    // The count is read after this call, so the test requires the freed effect to be gone by then,
    // not at the moment it is destroyed.
    ParticleControl::stopEmitting();
    EXPECT_EQ(ParticleControl::particlesCount(), 1U) << "the freed effect is dropped";
    EXPECT_FALSE(kept.isPlaying());
    ParticleControl::startEmitting();
    EXPECT_TRUE(kept.isEmitting());

    // A null element is ignored, and adding an element whose effect is already listed leaves the
    // count at 1.
    ParticleControl::addParticlesToControl(nullptr);
    ParticleControl::addParticlesToControl(&second);
    EXPECT_EQ(ParticleControl::particlesCount(), 1U) << "each system is listed once";
}

// The letter's links, as the player taps them: the link's own stretch of the text opens its
// page; the rest of the letter, and the letter over another scene, open nothing.
class LetterLinksTest : public MainScreenGame {
protected:
    // Members are initialised before this body runs, so the link handler's attachment and the
    // recording opener are already bound when the letter opens. The two frames let the dialog
    // appear before a test looks for its links.
    LetterLinksTest() {
        // The letter's first-read award would cover it.
        PrefsControl::savePlayerPref(PrefsEnum::GOT_LOVE_BONUS, true);
        InterfaceControl::showLoveMessage();
        game.frames(2);
    }
    // The middle of the first stretch of the letter's body where the link is drawn, found
    // by scanning the body line by line.
    [[nodiscard]] std::optional<Vec2> pointOn(std::string_view link) {
        const Element& body = element(DIALOG_BODY);
        const auto* handler = body.get<RichTextLinkHandler>();
        if (handler == nullptr) {
            return std::nullopt;
        }
        const Rect area = body.rect();
        std::vector<Vec2> points;
        // y grows upwards, so the scan starts 2 units below the top edge and goes down in steps of
        // 4. The outer loop stops after the first row with a hit, so the points all share one y
        // and run from left to right, even if the link wraps onto another line.
        for (float y = area.yMax() - 2.0F; y > area.y && points.empty(); y -= 4.0F) {
            for (float x = area.x + 2.0F; x < area.xMax(); x += 4.0F) {
                if (handler->linkAt(x, y) == std::optional<std::string>(link)) {
                    points.push_back({x, y});
                }
            }
        }
        if (points.empty()) {
            return std::nullopt;
        }
        // A little below the line's top edge, in the middle of the link.
        const Vec2 middle = points[points.size() / 2];
        // Goes down the same column until the link ends and returns the halfway height: with a
        // first hit at y = 800 and the first miss at 776, that is 788. The first step repeats a
        // known hit, so at least one step down is made.
        for (float y = middle.y; y > area.y; y -= 4.0F) {
            if (handler->linkAt(middle.x, y) != std::optional<std::string>(link)) {
                return Vec2{middle.x, (middle.y + y) / 2.0F};
            }
        }
        // Reached when the link continues to the lower edge of the body, where no miss is found.
        return middle;
    }
    // A link is a stretch of text and not an element, so it cannot be tapped by name. Press and
    // release get a frame each.
    void tapAt(Vec2 point) {
        game.host().input().pointerDown(point);
        game.frames(1);
        game.host().input().pointerUp(point);
        game.frames(1);
    }

    RecordingUrlOpener urls;
    Binding<UrlOpener> urlsBinding{urls};
    InterfaceControl::LetterLinksBinding links{&RichTextLinkHandler::attachTo};
};

TEST_F(LetterLinksTest, EachLinkOpensItsPage) {
    ASSERT_TRUE(game.isActive(DIALOG_BODY));
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string id = "id_" + std::to_string(i + 1);
        SCOPED_TRACE(id);
        const std::optional<Vec2> point = pointOn(id);
        ASSERT_TRUE(point.has_value()) << "the letter shows the link " << id;
        // Cleared in every round, so the comparison also fails when one tap opens two pages. Ids
        // count from 1 and pages from 0: id_1 belongs to socialPages()[0].
        urls.opened.clear();
        tapAt(*point);
        EXPECT_EQ(urls.opened,
                  std::vector<std::string>{std::string(RichTextLinkHandler::socialPages()[i])});
    }
    urls.opened.clear();
    const Rect view = element("CanvasMain/CanvasDialogBox/Panel/Panel/PanelText").rect();
    // A third of the way up from the bottom of the visible panel, in the middle of its width. The
    // assertion below makes sure no link lies there; without it an empty list would prove little.
    const Vec2 prose{view.x + view.width / 2.0F, view.y + view.height / 3.0F};
    ASSERT_EQ(element(DIALOG_BODY).get<RichTextLinkHandler>()->linkAt(prose.x, prose.y),
              std::nullopt);
    tapAt(prose);
    EXPECT_TRUE(urls.opened.empty()) << "the letter's prose opens nothing";
}

}  // namespace
}  // namespace inkvale::test
