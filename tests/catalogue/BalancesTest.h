#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "CatalogueTest.h"
#include "catalogue/CatalogueBehaviours.h"
#include "catalogue/GameControl.h"
#include "catalogue/RecordingGameSaver.h"
#include "catalogue/Settings.h"
#include "catalogue/Timer.h"
#include "persistence/PrefsControl.h"
#include "platform/Binding.h"
#include "platform/MemoryContentFiles.h"
#include "platform/analytics/RecordingBeaconAnalytics.h"
#include "platform/analytics/RecordingItemAnalytics.h"
#include "platform/elements/Text.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/VirtualTimeSource.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/SceneManager.h"

namespace inkvale::test {

// The main scene with every counter the balances write, and a reader and a shop that show
// some of them again.
inline constexpr std::string_view MAIN_SCENE = R"(<scene name="ScenarioScene">
  <element name="Main Camera"><camera/></element>
  <element name="CanvasMain">
    <canvas/>
    <element name="TopBar">
      <element name="IncText"><text>0/0</text></element>
      <element name="TimerText"><text/></element>
      <element name="MoneyText"><text/></element>
      <element name="ScoreText"><text/></element>
      <element name="BookmarksText"><text/></element>
      <element name="EyesText"><text/></element>
    </element>
  </element>
</scene>)";
inline constexpr std::string_view READER_SCENE = R"(<scene name="QuestScene">
  <element name="CanvasMiniQuest">
    <canvas/>
    <element name="BookmarksText"><text/></element>
    <element name="EyesText"><text/></element>
  </element>
</scene>)";
inline constexpr std::string_view SHOP_SCENE = R"(<scene name="ShopScene">
  <element name="Shop"><canvas/><element name="ShopMoneyText"><text/></element></element>
</scene>)";

// A fresh process over the fixture catalogue, on virtual time, with both analytics
// services and the save writer recorded. The save is loaded (preferences filled, the main
// screen done loading), the bottle holds 5 inks and one ink takes 1800 s.
class BalancesTest : public FixtureCatalogueTest {
protected:
    static constexpr std::int32_t BOTTLE = 5;
    static constexpr std::int32_t RELOAD = 1800;

    BalancesTest() : loop(time) {
        PrefsControl::setPrefsLoaded(true);
        Settings::running().inkBottleNum = BOTTLE;
        Settings::running().inkReloadTimeSeconds = RELOAD;
        GameControl::setLoading(false);
        files.addFile("scenes/ScenarioScene.xml", std::string(MAIN_SCENE));
        files.addFile("scenes/QuestScene.xml", std::string(READER_SCENE));
        files.addFile("scenes/ShopScene.xml", std::string(SHOP_SCENE));
        Resources::current().bind(files);
        SceneManager::current().bind(files);
        registerCatalogueBehaviours(BehaviourRegistry::current());
    }

    static void loadScene(std::string_view name) { SceneManager::current().loadScene(name); }

    // The text of the first label of that name in a loaded scene.
    static std::string label(std::string_view scene, std::string_view name) {
        Scene* loaded = SceneManager::current().scene(scene);
        EXPECT_NE(loaded, nullptr) << scene;
        Element* element = loaded != nullptr ? loaded->findIncludingInactive(name) : nullptr;
        EXPECT_NE(element, nullptr) << name;
        return element != nullptr ? element->get<Text>()->text : std::string();
    }

    static void ownGold(PrefsEnum gold) { PrefsControl::savePlayerPref(gold, true); }

    // Puts ink at a value without the limit (as loading does) and forgets the reports.
    void setInk(std::int32_t ink) {
        GameControl::loadInk(ink);
        items.clear();
    }

    MemoryContentFiles files;
    VirtualTimeSource time;
    GameLoop loop;
    RecordingItemAnalytics items;
    RecordingBeaconAnalytics beacon;
    RecordingGameSaver saver;
    Binding<ItemAnalytics> itemsBinding{items};
    Binding<BeaconAnalytics> beaconBinding{beacon};
    // Optional, so a test can take the save writer away.
    std::optional<Binding<GameSaver>> saverBinding{std::in_place, saver};
};

}  // namespace inkvale::test
