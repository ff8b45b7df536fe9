/*
 * Ties each preference's saved name to the struct member that holds it, in one table per value
 * type. Code that handles all preferences can walk the four tables and reach each value through
 * its member pointer, as toString does here; a preference missing from its table drops out of such
 * a walk without an error. Each table is built on the first call and shared by later ones.
 */
#include "UserPrefsData.h"

#include <cstdint>

namespace inkvale {

using Data = UserPrefsData;

// The size stands in the header, in this signature and in the static. Raising all three without
// adding an entry still compiles, but leaves an empty name and a null member pointer, which
// toString would then go through.
const std::array<Data::Member<float>, 2>& UserPrefsData::floatMembers() {
    static const std::array<Member<float>, 2> members{{
        {"MUSIC_VOLUME", &Data::MUSIC_VOLUME},
        {"SOUNDS_VOLUME", &Data::SOUNDS_VOLUME},
    }};
    return members;
}

const std::array<Data::Member<std::int32_t>, 8>& UserPrefsData::intMembers() {
    static const std::array<Member<std::int32_t>, 8> members{{
        {"TEXT_SIZE", &Data::TEXT_SIZE},
        {"QUEST_STYLE", &Data::QUEST_STYLE},
        {"ADS_COUNTER", &Data::ADS_COUNTER},
        {"TIME_RELOAD", &Data::TIME_RELOAD},
        {"BOTTLE_SIZE", &Data::BOTTLE_SIZE},
        {"PLAYER_POSITION", &Data::PLAYER_POSITION},
        {"LAST_TIME_APPERATE_AD_SHOWN", &Data::LAST_TIME_APPERATE_AD_SHOWN},
        {"LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN", &Data::LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN},
    }};
    return members;
}

const std::array<Data::Member<std::optional<std::string>>, 7>& UserPrefsData::textMembers() {
    static const std::array<Member<std::optional<std::string>>, 7> members{{
        {"PREFERRED_GENRE", &Data::PREFERRED_GENRE},
        {"GENDER", &Data::GENDER},
        {"NICK", &Data::NICK},
        {"LAST_REWARDED_AD_SHOWN_TIME", &Data::LAST_REWARDED_AD_SHOWN_TIME},
        {"LAST_PLAYED_APP_VERSION", &Data::LAST_PLAYED_APP_VERSION},
        {"LAST_PLAYED_QUEST", &Data::LAST_PLAYED_QUEST},
        {"USER_GUID", &Data::USER_GUID},
    }};
    return members;
}

// The name and prefKey match in the first twelve entries and differ in the last four:
// LAST_CONFEDERAT is a name in the save, while its preference key is the Cyrillic text. toString
// prints the name.
const std::array<Data::FlagMember, 16>& UserPrefsData::flagMembers() {
    static const std::array<FlagMember, 16> members{{
        {"START_QUEST_PASSED", &Data::START_QUEST_PASSED, "START_QUEST_PASSED"},
        {"LEARNING_PASSED", &Data::LEARNING_PASSED, "LEARNING_PASSED"},
        {"PURCHASING_PLAYER", &Data::PURCHASING_PLAYER, "PURCHASING_PLAYER"},
        {"ADD_BLOCK", &Data::ADD_BLOCK, "ADD_BLOCK"},
        {"SHOW_PLAYER_POSITION_CHANGES", &Data::SHOW_PLAYER_POSITION_CHANGES,
         "SHOW_PLAYER_POSITION_CHANGES"},
        {"PLAYER_ALREADY_RATE", &Data::PLAYER_ALREADY_RATE, "PLAYER_ALREADY_RATE"},
        {"USER_REGISTRATED", &Data::USER_REGISTRATED, "USER_REGISTRATED"},
        {"GOT_LOVE_BONUS", &Data::GOT_LOVE_BONUS, "GOT_LOVE_BONUS"},
        {"NEED_SHOP_LEARNING", &Data::NEED_SHOP_LEARNING, "NEED_SHOP_LEARNING"},
        {"GOLD_INK", &Data::GOLD_INK, "GOLD_INK"},
        {"GOLD_BOOKMARK", &Data::GOLD_BOOKMARK, "GOLD_BOOKMARK"},
        {"GOLD_EYE", &Data::GOLD_EYE, "GOLD_EYE"},
        {"LAST_CONFEDERAT", &Data::LAST_CONFEDERAT, "ПОСЛЕДНИЙ КОНФЕДЕРАТ"},
        {"KOLIBEL_REVOLUZII", &Data::KOLIBEL_REVOLUZII, "КОЛЫБЕЛЬ РЕВОЛЮЦИИ"},
        {"ENDRU_GERRA", &Data::ENDRU_GERRA, "ЭНДРЮ ГЕРРА"},
        {"BESSMERTNIE_POISKI", &Data::BESSMERTNIE_POISKI, "БЕССМЕРТНЫЕ ПОИСКИ"},
    }};
    return members;
}

std::string UserPrefsData::toString() const {
    std::string text = "\n----------- UserPrefsData -----------";
    // Each line brings its newline in front, so the finished text ends without one.
    const auto line = [&text](std::string_view name, const std::string& value) {
        text += "\n";
        text += name;
        text += ": ";
        text += value;
    };
    // std::to_string gives floats six decimals: a volume of 0.5 reads 0.500000.
    for (const auto& member : floatMembers()) {
        line(member.name, std::to_string(this->*member.field));
    }
    for (const auto& member : intMembers()) {
        line(member.name, std::to_string(this->*member.field));
    }
    // An absent text reads null, just as a stored "null" would; an empty one leaves the label
    // bare.
    for (const auto& member : textMembers()) {
        line(member.name, (this->*member.field).value_or("null"));
    }
    for (const auto& member : flagMembers()) {
        line(member.name, this->*member.field ? "True" : "False");
    }
    return text;
}

}  // namespace inkvale
