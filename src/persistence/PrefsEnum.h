#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace inkvale {

// The keys of the game's preferences. A member's number is never stored: its storage key is
// the member's name ("MUSIC_VOLUME"). PrefsKeyInfo tells each key's store, value kind and
// first-start value.
enum class PrefsEnum : int {
    MUSIC_VOLUME = 0,
    SOUNDS_VOLUME = 1,
    TEXT_SIZE = 2,
    QUEST_STYLE = 3,
    ADS_COUNTER = 4,
    START_QUEST_PASSED = 5,
    LEARNING_PASSED = 6,
    NEED_SHOP_LEARNING = 7,
    LAST_PLAYED_QUEST = 8,
    NICK = 9,
    PREFERRED_GENRE = 10,
    GENDER = 11,
    PURCHASING_PLAYER = 12,
    BOTTLE_SIZE = 13,
    TIME_RELOAD = 14,
    ADD_BLOCK = 15,
    GOLD_INK = 16,
    GOLD_BOOKMARK = 17,
    GOLD_EYE = 18,
    PLAYER_POSITION = 19,
    SHOW_PLAYER_POSITION_CHANGES = 20,
    LAST_REWARDED_AD_SHOWN_TIME = 21,
    LAST_PLAYED_APP_VERSION = 22,
    LAST_PLAYED_VERSION = 23,
    PLAYER_ALREADY_RATE = 24,
    USER_REGISTRATED = 25,
    USER_GUID = 26,
    GOT_NEWYEAR_BONUS = 27,
    GOT_LOVE_BONUS = 28,
    LAST_TIME_APPERATE_AD_SHOWN = 29,
    LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN = 30,
    LAST_DAY_PROMO_SHOWN = 31,
    TESTER_AWARD_3 = 32,
    USER_AUTHORIZED = 33,
    PUSH_DATA_SET = 34,
    LAST_PARTNER_PROMO_NAME = 35,
};

inline constexpr std::size_t PREFS_ENUM_COUNT = 36;

// Every member in number order.
const std::array<PrefsEnum, PREFS_ENUM_COUNT>& allPrefsEnums();

// The member's name, its storage key.
std::string_view toString(PrefsEnum key);
// The member of that name (letter case counts); absent for any other text.
std::optional<PrefsEnum> prefsEnumFromString(std::string_view name);

}  // namespace inkvale
