/*
 * Translates preference keys to their storage names and back through one compile-time table. Going
 * from key to name indexes the table by the key's number, while going from name to key searches
 * it. The list of members is derived from the same table, so a new key needs its enum value, a
 * raised count and a row here.
 */
#include "PrefsEnum.h"

#include <utility>

namespace inkvale {

namespace {

// A row's position must equal its member's number, because toString indexes by that number. If
// MUSIC_VOLUME and SOUNDS_VOLUME traded places, both would come out as "UNKNOWN".
constexpr std::array<std::pair<PrefsEnum, std::string_view>, PREFS_ENUM_COUNT> NAMES{{
    {PrefsEnum::MUSIC_VOLUME, "MUSIC_VOLUME"},
    {PrefsEnum::SOUNDS_VOLUME, "SOUNDS_VOLUME"},
    {PrefsEnum::TEXT_SIZE, "TEXT_SIZE"},
    {PrefsEnum::QUEST_STYLE, "QUEST_STYLE"},
    {PrefsEnum::ADS_COUNTER, "ADS_COUNTER"},
    {PrefsEnum::START_QUEST_PASSED, "START_QUEST_PASSED"},
    {PrefsEnum::LEARNING_PASSED, "LEARNING_PASSED"},
    {PrefsEnum::NEED_SHOP_LEARNING, "NEED_SHOP_LEARNING"},
    {PrefsEnum::LAST_PLAYED_QUEST, "LAST_PLAYED_QUEST"},
    {PrefsEnum::NICK, "NICK"},
    {PrefsEnum::PREFERRED_GENRE, "PREFERRED_GENRE"},
    {PrefsEnum::GENDER, "GENDER"},
    {PrefsEnum::PURCHASING_PLAYER, "PURCHASING_PLAYER"},
    {PrefsEnum::BOTTLE_SIZE, "BOTTLE_SIZE"},
    {PrefsEnum::TIME_RELOAD, "TIME_RELOAD"},
    {PrefsEnum::ADD_BLOCK, "ADD_BLOCK"},
    {PrefsEnum::GOLD_INK, "GOLD_INK"},
    {PrefsEnum::GOLD_BOOKMARK, "GOLD_BOOKMARK"},
    {PrefsEnum::GOLD_EYE, "GOLD_EYE"},
    {PrefsEnum::PLAYER_POSITION, "PLAYER_POSITION"},
    {PrefsEnum::SHOW_PLAYER_POSITION_CHANGES, "SHOW_PLAYER_POSITION_CHANGES"},
    {PrefsEnum::LAST_REWARDED_AD_SHOWN_TIME, "LAST_REWARDED_AD_SHOWN_TIME"},
    {PrefsEnum::LAST_PLAYED_APP_VERSION, "LAST_PLAYED_APP_VERSION"},
    {PrefsEnum::LAST_PLAYED_VERSION, "LAST_PLAYED_VERSION"},
    {PrefsEnum::PLAYER_ALREADY_RATE, "PLAYER_ALREADY_RATE"},
    {PrefsEnum::USER_REGISTRATED, "USER_REGISTRATED"},
    {PrefsEnum::USER_GUID, "USER_GUID"},
    {PrefsEnum::GOT_NEWYEAR_BONUS, "GOT_NEWYEAR_BONUS"},
    {PrefsEnum::GOT_LOVE_BONUS, "GOT_LOVE_BONUS"},
    {PrefsEnum::LAST_TIME_APPERATE_AD_SHOWN, "LAST_TIME_APPERATE_AD_SHOWN"},
    {PrefsEnum::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN, "LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN"},
    {PrefsEnum::LAST_DAY_PROMO_SHOWN, "LAST_DAY_PROMO_SHOWN"},
    {PrefsEnum::TESTER_AWARD_3, "TESTER_AWARD_3"},
    {PrefsEnum::USER_AUTHORIZED, "USER_AUTHORIZED"},
    {PrefsEnum::PUSH_DATA_SET, "PUSH_DATA_SET"},
    {PrefsEnum::LAST_PARTNER_PROMO_NAME, "LAST_PARTNER_PROMO_NAME"},
}};

constexpr std::array<PrefsEnum, PREFS_ENUM_COUNT> membersOf(
    const std::array<std::pair<PrefsEnum, std::string_view>, PREFS_ENUM_COUNT>& names) {
    std::array<PrefsEnum, PREFS_ENUM_COUNT> members{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        members[i] = names[i].first;
    }
    return members;
}

// Computed at compile time, so other static initialisers can use it, and the reference
// allPrefsEnums gives stays valid for the whole run.
constexpr std::array<PrefsEnum, PREFS_ENUM_COUNT> MEMBERS = membersOf(NAMES);

}  // namespace

const std::array<PrefsEnum, PREFS_ENUM_COUNT>& allPrefsEnums() {
    return MEMBERS;
}

std::string_view toString(PrefsEnum key) {
    // A negative number turns into a huge unsigned one here, so the single upper bound check
    // rejects it too.
    const auto index = static_cast<std::size_t>(key);
    if (index < NAMES.size() && NAMES[index].first == key) {
        return NAMES[index].second;
    }
    // This text is not in the table, so prefsEnumFromString does not turn it back into a key.
    return "UNKNOWN";
}

std::optional<PrefsEnum> prefsEnumFromString(std::string_view name) {
    for (const auto& [member, memberName] : NAMES) {
        // The comparison is exact: "NICK" is found, "nick" is not.
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace inkvale
