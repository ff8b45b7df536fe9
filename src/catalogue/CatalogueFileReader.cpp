/*
 * Reads the catalogue's JSON files into plain structs and refuses anything unexpected with a
 * GameError that names the file, the entry and the field. readCatalogue() reads the scenario table
 * first, then one story file per row, and readStory() joins the two: the table gives the general
 * data and the prices, the story gives the description and the quests. Small helpers each fetch
 * one field and check its kind and range, and a Where carries the place that their failures name.
 * The first problem ends the read, so a caller gets a complete result or an exception.
 * readAuthors() works the same way but stands apart from the scenarios.
 */
#include "CatalogueFileReader.h"

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/QuestStageEnum.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"

namespace inkvale {

namespace {

using nlohmann::json;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A value as a failure shows it: its kind, and the value itself when it is short.
std::string describe(const json& value) {
    // Objects and lists are named by kind alone, since a dump of one could run to the whole file.
    // Other values follow their kind: true is shown as "boolean true", 7 as "number 7".
    if (value.is_structured()) {
        return value.type_name();
    }
    std::string shown = value.dump();
    if (shown.size() > 60) {
        shown = shown.substr(0, 60) + "...";
    }
    return std::string(value.type_name()) + " " + shown;
}

// The place in a file that a failure names: "Catalogue file F: scenario 3 "NAME": quest 2".
class Where {
public:
    explicit Where(std::string place) : place_(std::move(place)) {}

    // Returns a longer place and leaves this one as it was, so a reader can keep the file's place
    // and derive a new one from it for each entry.
    [[nodiscard]] Where inside(std::string_view part) const {
        return Where(place_ + ": " + std::string(part));
    }
    // Does not return, which is why the helpers below can use a value straight after their check
    // without an else branch.
    [[noreturn]] void fail(std::string_view problem, std::exception_ptr cause = nullptr) const {
        throw GameError(place_ + ": " + std::string(problem), std::move(cause));
    }
    [[noreturn]] void failField(std::string_view field, std::string_view problem) const {
        fail("field " + inQuotes(field) + ": " + std::string(problem));
    }

private:
    std::string place_;
};

json readJson(const ContentFiles& files, std::string_view path, const Where& where) {
    std::string text;
    try {
        // Whatever the file access throws becomes a GameError with the place in front, and the
        // original exception is handed on as its cause. Broken JSON, below, passes on only the
        // parser's text.
        text = files.readFile(path);
    } catch (const std::exception& failure) {
        where.fail(std::string("cannot be read: ") + failure.what(), std::current_exception());
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error& failure) {
        where.fail(std::string("is not valid JSON: ") + failure.what());
    }
}

// Has to come before the field lookups: find() on a list simply finds nothing, so the failure
// would speak of a missing field instead of the wrong kind of value.
const json& requireObject(const json& value, const Where& where) {
    if (!value.is_object()) {
        where.fail("expected an object, found " + describe(value));
    }
    return value;
}

// Unknown fields are refused: a misspelt optional field would otherwise vanish silently.
void refuseUnknownFields(const json& object, std::initializer_list<std::string_view> known,
                         const Where& where) {
    // A new field must be added to the list at the call as well as to the code that reads it, or
    // each file that carries it is refused here.
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            where.failField(key, "unknown field");
        }
    }
}

const json& field(const json& object, std::string_view key, const Where& where) {
    const auto it = object.find(std::string(key));
    if (it == object.end()) {
        where.failField(key, "missing");
    }
    // The reference points into the parsed document, so it is good only while the caller's root is
    // alive.
    return *it;
}

std::string readText(const json& object, std::string_view key, const Where& where) {
    const json& value = field(object, key, where);
    // Nothing is converted: the number 5 is refused where the text "5" is expected.
    if (!value.is_string()) {
        where.failField(key, "expected a text, found " + describe(value));
    }
    return value.get<std::string>();
}

std::string readNonEmptyText(const json& object, std::string_view key, const Where& where) {
    std::string text = readText(object, key, where);
    // Only a text of no characters is refused; one made of blanks passes.
    if (text.empty()) {
        where.failField(key, "is empty");
    }
    return text;
}

bool readFlag(const json& object, std::string_view key, const Where& where) {
    const json& value = field(object, key, where);
    // Strict as well: 0, 1 and the text "true" are all refused.
    if (!value.is_boolean()) {
        where.failField(key, "expected true or false, found " + describe(value));
    }
    return value.get<bool>();
}

std::optional<std::int32_t> asInt32(const json& value) {
    // The unsigned case must be tested first, because is_number_integer() is true for unsigned
    // values too. Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass
    // the range check below; here it is compared as it stands and refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
        return std::nullopt;
    }
    // Negative numbers from a file arrive here. A number written with a fraction, even 3.0, is
    // stored as floating point and falls through to the empty result.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

std::int32_t readInt32(const json& object, std::string_view key, const Where& where) {
    const json& value = field(object, key, where);
    const auto number = asInt32(value);
    if (!number) {
        where.failField(key, "expected a 32-bit integer, found " + describe(value));
    }
    return *number;
}

// Both bounds are allowed values. With 1..5, a 6 fails with "6 is outside 1..5", while 6.5 fails
// earlier in readInt32 as not an integer.
std::int32_t readInt32Within(const json& object, std::string_view key, std::int32_t low,
                             std::int32_t high, const Where& where) {
    const std::int32_t number = readInt32(object, key, where);
    if (number < low || number > high) {
        where.failField(key, std::to_string(number) + " is outside " + std::to_string(low) + ".." +
                                 std::to_string(high));
    }
    return number;
}

// Works for any enum with a function from text to an optional member. The type is named at the
// call, and enumName serves only the failure's text.
template <class Enum>
Enum readMember(const json& object, std::string_view key,
                std::optional<Enum> (*fromString)(std::string_view), std::string_view enumName,
                const Where& where) {
    const std::string text = readText(object, key, where);
    const auto member = fromString(text);
    if (!member) {
        where.failField(key, inQuotes(text) + " is not a " + std::string(enumName) + " member");
    }
    return *member;
}

// An empty list passes; a table without scenarios reads as no rows. Callers that need a certain
// length check it themselves.
const json& readArray(const json& object, std::string_view key, const Where& where) {
    const json& value = field(object, key, where);
    if (!value.is_array()) {
        where.failField(key, "expected a list, found " + describe(value));
    }
    return value;
}

// File names become paths and bundle keys: upper-case Latin letters, digits, underscores,
// and the Cyrillic "С" that four of the shipped names carry in place of the Latin C.
bool isCatalogueFileName(std::string_view text) {
    constexpr std::string_view CYRILLIC_ES = "\xD0\xA1";
    if (text.empty()) {
        return false;
    }
    // The step depends on what was matched, since the Cyrillic letter takes two bytes: for "A",
    // that letter and "B", i goes 0, 1, 3, 4. Near the end substr() returns what is left, so half
    // a letter compares unequal and the name is refused.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            ++i;
        } else if (text.substr(i, CYRILLIC_ES.size()) == CYRILLIC_ES) {
            i += CYRILLIC_ES.size();
        } else {
            return false;
        }
    }
    return true;
}

// Turns the object's text keys into quest numbers. With a questCount of 5, {"3": 40} gives quest 3
// the price 40, while the keys "0", "6" and "+3" are refused. A free quest is left out of the
// object, since a price of 0 is refused too.
std::map<std::int32_t, std::int32_t> readPaidQuests(const json& entry, std::int32_t questCount,
                                                    const Where& where) {
    constexpr std::string_view KEY = "paidQuests";
    const json& value = field(entry, KEY, where);
    if (!value.is_object()) {
        where.failField(KEY, "expected an object of position: price, found " + describe(value));
    }
    std::map<std::int32_t, std::int32_t> prices;
    for (const auto& [position, price] : value.items()) {
        // Tested before parsing, so a sign or a blank in a key is refused whatever parseInt32
        // would make of it.
        const bool digitsOnly =
            !position.empty() && std::all_of(position.begin(), position.end(),
                                             [](char c) { return c >= '0' && c <= '9'; });
        const auto number = digitsOnly ? TextUtil::parseInt32(position) : std::nullopt;
        if (!number || *number < 1 || *number > questCount) {
            where.failField(KEY, "position " + inQuotes(position) +
                                     " is not a quest number in 1.." + std::to_string(questCount));
        }
        const auto amount = asInt32(price);
        if (!amount || *amount <= 0) {
            where.failField(KEY, "price of position " + position +
                                     " must be a positive 32-bit integer, found " +
                                     describe(price));
        }
        prices.emplace(*number, *amount);
    }
    return prices;
}

std::string entryName(std::string_view kind, std::size_t number) {
    return std::string(kind) + " " + std::to_string(number);
}

std::string entryName(std::string_view kind, std::size_t number, std::string_view name) {
    return entryName(kind, number) + " " + inQuotes(name);
}

}  // namespace

std::vector<ScenarioTableRow> CatalogueFileReader::readScenarioTable(const ContentFiles& files,
                                                                     std::string_view path) {
    const Where inFile("Catalogue file " + std::string(path));
    const json root = readJson(files, path, inFile);
    requireObject(root, inFile);
    refuseUnknownFields(root, {"scenarios"}, inFile);
    const json& entries = readArray(root, "scenarios", inFile);

    std::vector<ScenarioTableRow> rows;
    rows.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const json& entry = entries[i];
        const std::size_t number = i + 1;
        // Until the name is known, a failure can give only the entry's number, counted from 1. The
        // name is read first for this reason, and everything after it reports through the fuller
        // place.
        const Where unnamed = inFile.inside(entryName("scenario", number));
        requireObject(entry, unnamed);

        ScenarioTableRow row;
        row.name = readNonEmptyText(entry, "name", unnamed);
        const Where where = inFile.inside(entryName("scenario", number, row.name));
        refuseUnknownFields(entry,
                            {"fileName", "name", "stage", "author", "genre", "cost", "forAdults",
                             "available", "image", "music", "questCount", "paidQuests"},
                            where);
        row.fileName = readText(entry, "fileName", where);
        // The name becomes part of a path in storyFilePath(), so it is checked here, before a row
        // with it exists.
        if (!isCatalogueFileName(row.fileName)) {
            where.failField("fileName", inQuotes(row.fileName) +
                                            " may hold only A-Z, 0-9, \"_\" and the Cyrillic "
                                            "\"С\"");
        }
        row.stage = readMember<ScenarioStageEnum>(entry, "stage", &scenarioStageFromString,
                                                  "ScenarioStageEnum", where);
        row.author = readNonEmptyText(entry, "author", where);
        row.genre = readMember<ScenarioGenreEnum>(entry, "genre", &scenarioGenreFromString,
                                                  "ScenarioGenreEnum", where);
        // A cost of 0 is allowed, unlike the price of a paid quest.
        row.cost =
            readInt32Within(entry, "cost", 0, std::numeric_limits<std::int32_t>::max(), where);
        row.forAdults = readFlag(entry, "forAdults", where);
        row.available = readFlag(entry, "available", where);
        // The image and the music must be present but may be empty, so leaving one out has to be
        // written down as "".
        row.image = readText(entry, "image", where);
        row.music = readText(entry, "music", where);
        row.questCount = readInt32Within(entry, "questCount", 1,
                                         std::numeric_limits<std::int32_t>::max(), where);
        // Needs questCount, read just above, as the upper limit for the positions.
        row.paidQuests = readPaidQuests(entry, row.questCount, where);

        // The row is not in the list yet, so it is compared with the earlier ones only, and the
        // failure can name the first of the pair. File names must differ as well, because two rows
        // with the same one would lead to the same story file.
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].name == row.name) {
                where.failField("name", "duplicate of scenario " + std::to_string(k + 1));
            }
            if (rows[k].fileName == row.fileName) {
                where.failField("fileName", inQuotes(row.fileName) + " is also the file name of " +
                                                entryName("scenario", k + 1, rows[k].name));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The row must come from readScenarioTable(), whose checks this relies on. scenarioNumber, counted
// from 1, only serves the failures' text.
ScenarioData CatalogueFileReader::readStory(const ContentFiles& files, std::string_view path,
                                            const ScenarioTableRow& row,
                                            std::size_t scenarioNumber) {
    const Where inFile("Story file " + std::string(path) + " (" +
                       entryName("scenario", scenarioNumber, row.name) + ")");
    const json root = readJson(files, path, inFile);
    requireObject(root, inFile);
    refuseUnknownFields(root, {"scenario", "description", "quests"}, inFile);

    const std::string scenarioName = readText(root, "scenario", inFile);
    // The name stands in both files so that a story saved under another scenario's file name is
    // caught instead of being shown with the wrong title and prices.
    if (scenarioName != row.name) {
        inFile.failField("scenario", inQuotes(scenarioName) +
                                         " differs from the catalogue table's name " +
                                         inQuotes(row.name));
    }

    ScenarioData scenario;
    // questCount and paidQuests are not copied as they are: the first is checked against the list
    // of quests, and the second is spread over the quests as their prices.
    scenario.fileName = row.fileName;
    scenario.name = row.name;
    scenario.stage = row.stage;
    scenario.author = row.author;
    scenario.genre = row.genre;
    scenario.cost = row.cost;
    scenario.forAdults = row.forAdults;
    scenario.available = row.available;
    scenario.image = row.image;
    scenario.music = row.music;
    scenario.description = readNonEmptyText(root, "description", inFile);

    const json& quests = readArray(root, "quests", inFile);
    // The cast cannot wrap, because the table's questCount is at least 1. The equality also
    // guarantees that each position in paidQuests has a quest here.
    if (quests.size() != static_cast<std::size_t>(row.questCount)) {
        inFile.failField("quests", "holds " + std::to_string(quests.size()) +
                                       " quests, the catalogue table says " +
                                       std::to_string(row.questCount));
    }
    scenario.quests.reserve(quests.size());
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const json& entry = quests[i];
        const std::size_t number = i + 1;
        const Where unnamed = inFile.inside(entryName("quest", number));
        requireObject(entry, unnamed);

        QuestData quest;
        quest.name = readNonEmptyText(entry, "name", unnamed);
        const Where where = inFile.inside(entryName("quest", number, quest.name));
        refuseUnknownFields(entry, {"name", "description", "difficulty", "stage"}, where);
        quest.description = readNonEmptyText(entry, "description", where);
        quest.difficulty = readInt32Within(entry, "difficulty", 1, 5, where);
        // The one optional field of a quest: without it the stage keeps the value QuestData starts
        // with. When present it must still name a member.
        if (entry.contains("stage")) {
            quest.stage = readMember<QuestStageEnum>(entry, "stage", &questStageFromString,
                                                     "QuestStageEnum", where);
        }
        // Positions count from 1, so the lookup takes number and not i: with {3: 40} the quest at
        // index 2 costs 40 and the others 0. The cast fits, as the list is exactly questCount
        // long.
        const auto price = row.paidQuests.find(static_cast<std::int32_t>(number));
        quest.price = price == row.paidQuests.end() ? 0 : price->second;

        // Names must differ within one scenario only; two scenarios may each have a quest of the
        // same name.
        for (std::size_t k = 0; k < scenario.quests.size(); ++k) {
            if (scenario.quests[k].name == quest.name) {
                where.failField("name", "duplicate of quest " + std::to_string(k + 1));
            }
        }
        scenario.quests.push_back(std::move(quest));
    }
    return scenario;
}

std::vector<AuthorData> CatalogueFileReader::readAuthors(const ContentFiles& files,
                                                         std::string_view path) {
    const Where inFile("Author file " + std::string(path));
    const json root = readJson(files, path, inFile);
    requireObject(root, inFile);
    refuseUnknownFields(root, {"authors"}, inFile);
    const json& entries = readArray(root, "authors", inFile);

    std::vector<AuthorData> authors;
    authors.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const json& entry = entries[i];
        const Where unnamed = inFile.inside(entryName("author", i + 1));
        requireObject(entry, unnamed);

        AuthorData author;
        // The key is the one text that may not be empty. The other fields must all be present, but
        // "" is accepted for them.
        author.interAuthorName = readNonEmptyText(entry, "interAuthorName", unnamed);
        const Where where = inFile.inside(entryName("author", i + 1, author.interAuthorName));
        refuseUnknownFields(
            entry,
            {"interAuthorName", "name", "secondName", "thirdName", "link", "mainText", "imageName",
             "firstButText", "secondButText", "ThirdButText"},
            where);
        author.name = readText(entry, "name", where);
        author.secondName = readText(entry, "secondName", where);
        author.thirdName = readText(entry, "thirdName", where);
        author.link = readText(entry, "link", where);
        author.mainText = readText(entry, "mainText", where);
        author.imageName = readText(entry, "imageName", where);
        author.firstButText = readText(entry, "firstButText", where);
        author.secondButText = readText(entry, "secondButText", where);
        author.ThirdButText = readText(entry, "ThirdButText", where);
        // With repeated keys refused, the first match that AuthorStaticData::getAuthorData()
        // returns is also the only one.
        for (std::size_t k = 0; k < authors.size(); ++k) {
            if (authors[k].interAuthorName == author.interAuthorName) {
                where.failField("interAuthorName", "duplicate of author " + std::to_string(k + 1));
            }
        }
        authors.push_back(std::move(author));
    }
    return authors;
}

std::string CatalogueFileReader::storyFilePath(const ScenarioTableRow& row) {
    // For a checked row the file name holds no slash and no dot, so the path cannot leave the
    // stories folder.
    return std::string(STORIES_FOLDER) + "/" + row.fileName + ".json";
}

// Keeps the table's order, so a scenario's index in the list is its row's index. One bad story
// fails the whole catalogue; no shortened list is returned.
ScenarioList CatalogueFileReader::readCatalogue(const ContentFiles& files) {
    const std::vector<ScenarioTableRow> rows = readScenarioTable(files);
    ScenarioList scenarios;
    scenarios.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Shared and const: holders of a scenario can keep it after the list is gone, but cannot
        // change it through this pointer.
        scenarios.push_back(std::make_shared<const ScenarioData>(
            readStory(files, storyFilePath(rows[i]), rows[i], i + 1)));
    }
    return scenarios;
}

}  // namespace inkvale
