#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace inkvale {

// Every saved player preference, one member per key, named like the key so the save reads
// as the preferences do. The last four flags are the scenario passes, which the preferences
// keep under the scenarios' display names.
// NOLINTBEGIN(readability-identifier-naming): the members are the stored key names.
struct UserPrefsData {
    float MUSIC_VOLUME = 0.0F;
    float SOUNDS_VOLUME = 0.0F;

    std::int32_t TEXT_SIZE = 0;
    std::int32_t QUEST_STYLE = 0;
    std::int32_t ADS_COUNTER = 0;
    std::int32_t TIME_RELOAD = 0;
    std::int32_t BOTTLE_SIZE = 0;
    std::int32_t PLAYER_POSITION = 0;
    std::int32_t LAST_TIME_APPERATE_AD_SHOWN = 0;
    std::int32_t LAST_TIME_FIRST_PURCHASE_OFFER_SHOWN = 0;

    std::optional<std::string> PREFERRED_GENRE;
    std::optional<std::string> GENDER;
    std::optional<std::string> NICK;
    std::optional<std::string> LAST_REWARDED_AD_SHOWN_TIME;
    std::optional<std::string> LAST_PLAYED_APP_VERSION;
    std::optional<std::string> LAST_PLAYED_QUEST;
    std::optional<std::string> USER_GUID;

    bool START_QUEST_PASSED = false;
    bool LEARNING_PASSED = false;
    bool PURCHASING_PLAYER = false;
    bool ADD_BLOCK = false;
    bool SHOW_PLAYER_POSITION_CHANGES = false;
    bool PLAYER_ALREADY_RATE = false;
    bool USER_REGISTRATED = false;
    bool GOT_LOVE_BONUS = false;
    bool NEED_SHOP_LEARNING = false;
    bool GOLD_INK = false;
    bool GOLD_BOOKMARK = false;
    bool GOLD_EYE = false;
    bool LAST_CONFEDERAT = false;
    bool KOLIBEL_REVOLUZII = false;
    bool ENDRU_GERRA = false;
    bool BESSMERTNIE_POISKI = false;
    // NOLINTEND(readability-identifier-naming)

    // A member of one value type: its name in the save and where it sits. Within each type
    // the tables keep the order the members are written in; floats come first, then
    // integers, texts and flags.
    template <class T>
    struct Member {
        std::string_view name;
        T UserPrefsData::*field;
    };
    // A flag also names the preference it is kept under (its own name, or a scenario's).
    struct FlagMember {
        std::string_view name;
        bool UserPrefsData::*field;
        std::string_view prefKey;
    };
    static const std::array<Member<float>, 2>& floatMembers();
    static const std::array<Member<std::int32_t>, 8>& intMembers();
    static const std::array<Member<std::optional<std::string>>, 7>& textMembers();
    static const std::array<FlagMember, 16>& flagMembers();

    // The debug log text: one labelled line per member.
    [[nodiscard]] std::string toString() const;
    friend bool operator==(const UserPrefsData&, const UserPrefsData&) = default;
};

}  // namespace inkvale
