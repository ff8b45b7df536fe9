/*
 * Holds the fixed table that describes each preference key and gives access to it by key or as a
 * whole. Lookup is a plain index by the key's number, which works because a compile-time check
 * ties each row's position to its key. The table only describes; it reads and writes no preference
 * itself.
 */
#include "PrefsKeyInfo.h"

#include <array>

#include "platform/GameError.h"

namespace inkvale {

namespace {

using E = PrefsEnum;
using S = PrefsStore;
using T = PrefsValueType;
using F = PrefsFirstStart;

// Rows follow the numbers of PrefsEnum. The type column says how a value is meant to be read, not
// what it looks like: PREFERRED_GENRE holds "6" and GENDER holds "1", yet both are texts.
// LAST_PARTNER_PROMO_NAME starts as "false", the same text PrefsControl gives for a text that was
// never set.
constexpr std::array<PrefsKeyInfo, PREFS_ENUM_COUNT> ROWS{{
    {E::MUSIC_VOLUME, S::PLAYER, T::FLOAT, F::VALUE, "0.3"},
    {E::SOUNDS_VOLUME, S::PLAYER, T::FLOAT, F::VALUE, "0.3"},
    {E::TEXT_SIZE, S::PLAYER, T::INTEGER, F::VALUE, "45"},
    {E::QUEST_STYLE, S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {E::ADS_COUNTER, S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {E::START_QUEST_PASSED, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::LEARNING_PASSED, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::NEED_SHOP_LEARNING, S::PLAYER, T::FLAG, F::VALUE, "True"},
    {E::LAST_PLAYED_QUEST, S::PLAYER, T::TEXT, F::ABSENT, ""},
    {E::NICK, S::PLAYER, T::TEXT, F::VALUE, "Inkvale"},
    {E::PREFERRED_GENRE, S::PLAYER, T::TEXT, F::VALUE, "6"},
    {E::GENDER, S::PLAYER, T::TEXT, F::VALUE, "1"},
    {E::PURCHASING_PLAYER, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::BOTTLE_SIZE, S::PLAYER, T::INTEGER, F::VALUE, "5"},
    {E::TIME_RELOAD, S::PLAYER, T::INTEGER, F::VALUE, "1800"},
    {E::ADD_BLOCK, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::GOLD_INK, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::GOLD_BOOKMARK, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::GOLD_EYE, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::PLAYER_POSITION, S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {E::SHOW_PLAYER_POSITION_CHANGES, S::PLAYER, T::FLAG, F::VALUE, "True"},
    {E::LAST_REWARDED_AD_SHOWN_TIME, S::PLAYER, T::TEXT, F::ABSENT, ""},
    {E::LAST_PLAYED_APP_VERSION, S::PLAYER, T::TEXT, F::RUNNING_APP_VERSION, ""},
    {E::LAST_PLAYED_VERSION, S::PLAYER_NOT_SAVED, T::TEXT, F::ABSENT, ""},
    {E::PLAYER_ALREADY_RATE, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::USER_REGISTRATED, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::USER_GUID, S::PLAYER, T::TEXT, F::NEW_GUID, ""},
    {E::GOT_NEWYEAR_BONUS, S::PLAYER_NOT_SAVED, T::FLAG, F::ABSENT, ""},
    {E::GOT_LOVE_BONUS, S::PLAYER, T::FLAG, F::VALUE, "False"},
    {E::LAST_TIME_APPERATE_AD_SHOWN, S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {E::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN, S::PLAYER, T::INTEGER, F::VALUE, "0"},
    {E::LAST_DAY_PROMO_SHOWN, S::LOCAL, T::INTEGER, F::ABSENT, ""},
    {E::TESTER_AWARD_3, S::UNUSED, T::NONE, F::ABSENT, ""},
    {E::USER_AUTHORIZED, S::LOCAL, T::FLAG, F::ABSENT, ""},
    {E::PUSH_DATA_SET, S::LOCAL, T::FLAG, F::VALUE, "False"},
    {E::LAST_PARTNER_PROMO_NAME, S::LOCAL, T::TEXT, F::VALUE, "false"},
}};

// Also catches a forgotten row: if the count grows to 37 without a new row, the last one is
// zero-filled, so its key is 0 where 36 is expected and the build stops.
constexpr bool rowsInKeyOrder() {
    for (std::size_t i = 0; i < ROWS.size(); ++i) {
        if (static_cast<std::size_t>(ROWS[i].key) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInKeyOrder(), "one row per PrefsEnum member, in member order");

}  // namespace

const PrefsKeyInfo& PrefsKeyInfo::of(PrefsEnum key) {
    const auto index = static_cast<std::size_t>(key);
    // Reached only by a number cast to PrefsEnum from outside its range; a negative one becomes a
    // huge index and fails here as well.
    if (index >= ROWS.size()) {
        throw GameError("No preference row for the key number " +
                        std::to_string(static_cast<int>(key)));
    }
    return ROWS[index];
}

// The span points at the static table, so it stays valid for the whole run.
std::span<const PrefsKeyInfo> PrefsKeyInfo::all() {
    return ROWS;
}

}  // namespace inkvale
