#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/SettingsRunningValues.h"

namespace inkvale {

// The game's built-in configuration: limits and prices fixed at build time, the resource
// paths of templates, pictures and sounds, and the running values that loading, the shop and
// remote settings change.
class Settings {
public:
    static constexpr std::int32_t MAX_ATTEMPTS = 10;
    static constexpr std::int32_t SCORE_FOR_NEW_SUCCESS_END = 25;
    static constexpr float QUEST_SIZE = 0.1486F;  // row height / quest panel height
    static constexpr float TIME_BETWEEN_CLICKS_IN_SECONDS = 0.25F;
    static constexpr std::int32_t LOAD_LAST_FORK_COST_LIMIT = 30;
    static constexpr std::int32_t AD_COST_LIMIT = 10;
    // The reader's prices in essence, and the essence of the packs "money1" and "money2" it
    // offers when essence is short for bookmarks and for eyes.
    static constexpr std::int32_t COST_2_BOOKMARKS = 80;
    static constexpr std::int32_t COST_3_EYES = 90;
    // The shop's price of three inks; also what the out-of-ink offer measures essence by.
    static constexpr std::int32_t COST_3_INKS = 60;
    static constexpr std::int32_t MIN_BUY_ESSENCE_AMOUNT = 100;
    static constexpr std::int32_t MIN_BUY_ESSENCE_FOR_EYES = 300;
    static constexpr std::int32_t MIN_INK_BOTTLE_NUM = 5;
    static constexpr std::int32_t MAX_INK_BOTTLE_NUM = 20;
    static constexpr std::int32_t MIN_INK_RELOAD_TIME_SECONDS = 900;
    static constexpr std::int32_t MAX_INK_RELOAD_TIME_SECONDS = 1800;
    static constexpr std::int32_t TIME_CUT_BASE_PRICE = 15;
    static constexpr std::int32_t TIME_CUT_PRICE_GROW = 5;
    static constexpr std::int32_t BOTTLE_SIZE_BASE_PRICE = 20;
    static constexpr std::int32_t BOTTLE_SIZE_PRICE_GROW = 7;
    static constexpr std::int32_t SCORE_LIMIT_TO_OFFER_RATE_US = 450;
    static constexpr std::int32_t SCORE_LIMIT_TO_OFFER_FIRST_PURCHASE = 1000;
    // The game's page in the store, where the rate-the-app offer sends the player; a build
    // or a test sets SettingsRunningValues::RATE_URL to send them elsewhere.
    static constexpr std::string_view DEFAULT_RATE_URL =
        "https://play.google.com/store/apps/details?id=ru.inkvale.quests";

    // Resource paths; a trailing "/" or "_" means a name or a style number is appended.
    static constexpr std::string_view PLAYER_INFO_PREFAB = "Prefabs/PlayerInfo";
    static constexpr std::string_view QUEST_PREFAB = "Prefabs/Quest";
    static constexpr std::string_view TO_BE_CONTINUED_PREFAB = "Prefabs/ToBeContinuedPanel";
    static constexpr std::string_view QUEST_STAT_ITEM_PREFAB = "Prefabs/QuestStatItem";
    static constexpr std::string_view LOADING_SCREEN_PREFUB = "Prefabs/LoadingScreen";
    static constexpr std::string_view LOADING_TRANSPARENT_SCREEN_PREFUB =
        "Prefabs/LoadingTransparentScreen";
    static constexpr std::string_view SET_RATING_PREFAB = "Prefabs/RatePanel";
    static constexpr std::string_view QUEST_PLAYER_PROFILE = "Prefabs/PlayerProfile";
    static constexpr std::string_view QUEST_PLAYER_STAT = "Prefabs/PlayerStat";
    static constexpr std::string_view SHOP_ITEM_PREFAB = "Prefabs/ShopItem";
    static constexpr std::string_view TIPS_PREFAB = "Prefabs/TipsPanel";
    static constexpr std::string_view ACTION_BUTTON_PREFAB = "Prefabs/QuestStyle/ActionButton_";
    static constexpr std::string_view ITEM_PREFAB = "Prefabs/QuestStyle/Item_";
    static constexpr std::string_view DIALOGBOX_PREFAB = "Prefabs/CanvasDialogBox";
    static constexpr std::string_view MESSAGE_PREFAB = "Prefabs/CanvasMessage";
    static constexpr std::string_view AWARD_PREFAB = "Prefabs/Award";
    static constexpr std::string_view ENTER_NAME_PREFAB = "Prefabs/PanelEnterNickName";
    static constexpr std::string_view ICON_AWARD_PREFAB = "Prefabs/IconAward";
    static constexpr std::string_view RATE_US_PREFAB = "Prefabs/RateUs";
    static constexpr std::string_view FIRST_PURCHASE_PREFAB = "Prefabs/FirstPurchaseOffer";
    static constexpr std::string_view SCENARIO_PICKER = "Prefabs/ScenarioPicker/ScenarioPicker";
    static constexpr std::string_view SCENARIO_REGION = "Prefabs/ScenarioPicker/ScenarioRegion";
    static constexpr std::string_view PICK_SCENARIO_ELEMENT =
        "Prefabs/ScenarioPicker/PickScenarioElement";
    static constexpr std::string_view GOLD_INK = "Prefabs/GoldItems/GoldInk";
    static constexpr std::string_view GOLD_BOOKMARK = "Prefabs/GoldItems/GoldBookmark";
    static constexpr std::string_view GOLD_EYE = "Prefabs/GoldItems/GoldEye";
    static constexpr std::string_view PATH_MAIN_SCENE_TOP_PANEL_IMAGES =
        "Images/Interface/MainScreen/StatsPanel/";
    static constexpr std::string_view PATH_QUEST_IMAGES = "Images/Interface/MainScreen/Quest/";
    static constexpr std::string_view PATH_TO_DEFAULT_BACKGROUND_MUSIC =
        "Sound/Quests/start_quest_music";
    static constexpr std::string_view PATH_SHOP_ITEMS_IMAGES = "Images/Interface/Shop/ItemsImages/";
    static constexpr std::string_view PATH_PLAYERS_ICONS =
        "Images/Interface/RatingScene/PlayerIcons/";
    static constexpr std::string_view DEFAULT_QUEST_BCKGR_IMG =
        "Images/Interface/QuestScreen/main_text_bkgr";
    static constexpr std::string_view QUEST_BCKGR_IMG = "Images/Interface/QuestScreen/quest_bckgr";

    // The running values of the current process, created with their start values on first
    // use. Fails with a GameError when no process exists.
    static SettingsRunningValues& running();
};

}  // namespace inkvale
