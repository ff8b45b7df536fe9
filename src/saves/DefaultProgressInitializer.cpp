/*
 * Builds the record a new player starts from and writes it to disk. The starting amounts are
 * constants here, while each preference is looked up by member name in the PrefsKeyInfo table,
 * turned into text and parsed into the member's type. processPlayerFirstStart builds on
 * makeGameDataForFirstStart, which calls makeDefaultPrefs, so a malformed table value throws
 * before the save file is touched. Building the record alone already writes one preference; the
 * full path also changes the running Settings.
 */
#include "saves/DefaultProgressInitializer.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "catalogue/GameControl.h"
#include "catalogue/LocalDateTimeText.h"
#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "persistence/PrefsKeyInfo.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/log/SimpleLogger.h"
#include "platform/loop/AppInfo.h"
#include "saves/Saver.h"
#include "server/Guid.h"

namespace inkvale {

namespace {

constexpr std::int32_t FIRST_START_TIMER = 1800;
constexpr std::int32_t FIRST_START_INK = 10;
constexpr std::int32_t FIRST_START_BOOKMARKS = 3;
constexpr std::int32_t FIRST_START_EYES = 5;
constexpr std::int32_t FIRST_START_BOTTLE = 5;
constexpr std::int32_t FIRST_START_RELOAD_SECONDS = 1800;

// The preference table's row of a saved member; the four scenario passes have none (they
// start not bought).
const PrefsKeyInfo* rowOf(std::string_view memberName) {
    const std::optional<PrefsEnum> key = prefsEnumFromString(memberName);
    // Null tells the caller to skip the member, which then keeps whatever UserPrefsData
    // initialises it to.
    return key ? &PrefsKeyInfo::of(*key) : nullptr;
}

GameError badValue(const PrefsKeyInfo& row) {
    return GameError("The first-start value \"" + std::string(row.firstStartValue) + "\" of " +
                     std::string(toString(row.key)) + " is not a value of its kind");
}

// The table's first-start text of a key, or absent where the key starts empty.
std::optional<std::string> firstStartText(const PrefsKeyInfo& row) {
    switch (row.firstStart) {
        case PrefsFirstStart::VALUE:
            return std::string(row.firstStartValue);
        case PrefsFirstStart::RUNNING_APP_VERSION:
            return std::string(AppInfo::versionText());
        case PrefsFirstStart::NEW_GUID:
            return Guid::newGuidText();
        case PrefsFirstStart::ABSENT:
            break;
    }
    return std::nullopt;
}

float firstStartFloat(const PrefsKeyInfo& row) {
    const std::optional<std::string> text = firstStartText(row);
    if (!text) {
        return 0.0F;
    }
    float value = 0.0F;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it cannot use, so success alone is not enough:
    // "1.5x" yields 1.5 with end at the x, and only the second test rejects it.
    if (error != std::errc{} || end != text->data() + text->size()) {
        throw badValue(row);
    }
    return value;
}

std::int32_t firstStartInt(const PrefsKeyInfo& row) {
    const std::optional<std::string> text = firstStartText(row);
    // An absent text means 0, while a text that is present but does not parse throws, so a typo in
    // the table cannot pass for a default.
    if (!text) {
        return 0;
    }
    const std::optional<std::int32_t> value = TextUtil::parseInt32(*text);
    if (!value) {
        throw badValue(row);
    }
    return *value;
}

bool firstStartFlag(const PrefsKeyInfo& row) {
    const std::optional<std::string> text = firstStartText(row);
    if (!text) {
        return false;
    }
    if (TextUtil::equalsIgnoreAsciiCase(*text, PrefsControl::TRUE_TEXT)) {
        return true;
    }
    // Tested explicitly, so a text that is neither word throws rather than counting as false.
    if (TextUtil::equalsIgnoreAsciiCase(*text, PrefsControl::FALSE_TEXT)) {
        return false;
    }
    throw badValue(row);
}

}  // namespace

GameDataFrom213 DefaultProgressInitializer::processPlayerFirstStart(std::string_view path) {
    GameDataFrom213 data = makeGameDataForFirstStart();
    // Set before the write: when the write throws, Loader falls back to makeGameDataForFirstStart,
    // which does not touch Settings, and the game still runs with these two values.
    Settings::running().inkBottleNum = FIRST_START_BOTTLE;
    Settings::running().inkReloadTimeSeconds = FIRST_START_RELOAD_SECONDS;
    Saver::saveGameDataToLocalFile(data, path);
    return data;
}

GameDataFrom213 DefaultProgressInitializer::makeGameDataForFirstStart() {
    GameDataFrom213 data;
    data.quit_time = LocalDateTimeText::format(GameControl::localNow());
    data.timer = FIRST_START_TIMER;
    data.inc = FIRST_START_INK;
    data.money = 0;
    data.user_prefs_data = makeDefaultPrefs();
    data.bookmarks = FIRST_START_BOOKMARKS;
    data.eyes = FIRST_START_EYES;
    data.user_id = "";
    // Loader compares this number to choose between saves: a record still at 0 that replaces an
    // account save numbered 7 is renumbered 8.
    data.save_version = 0;
    return data;
}

UserPrefsData DefaultProgressInitializer::makeDefaultPrefs() {
    // One table says what a first start holds for every key (PrefsKeyInfo); the record takes
    // each member from its key's row.
    UserPrefsData prefs;
    for (const auto& member : UserPrefsData::floatMembers()) {
        if (const PrefsKeyInfo* row = rowOf(member.name)) {
            prefs.*member.field = firstStartFloat(*row);
        }
    }
    for (const auto& member : UserPrefsData::intMembers()) {
        if (const PrefsKeyInfo* row = rowOf(member.name)) {
            prefs.*member.field = firstStartInt(*row);
        }
    }
    for (const auto& member : UserPrefsData::textMembers()) {
        if (const PrefsKeyInfo* row = rowOf(member.name)) {
            // The optional is stored as it is, so an absent text stays absent here, where numbers
            // become 0 and flags false.
            prefs.*member.field = firstStartText(*row);
        }
    }
    for (const auto& member : UserPrefsData::flagMembers()) {
        if (const PrefsKeyInfo* row = rowOf(member.name)) {
            prefs.*member.field = firstStartFlag(*row);
        }
    }
    // Goes through PrefsControl and not into prefs, so it happens even when the caller never
    // writes the record.
    PrefsControl::saveLocalPlayerPref(PrefsEnum::PUSH_DATA_SET, false);
    SimpleLogger::Log(LogType::SAVE_LOAD, "Default prefs created");
    return prefs;
}

}  // namespace inkvale
