/*
 * Turns the save record into JSON text and back. Writing builds an ordered tree, with one function
 * per record type and a type name at the head of each object. Reading parses the bytes within the
 * given bounds and then walks the tree through Reader, which checks kinds and ranges and carries
 * the path used in error messages. Absent or null members take an empty value, while a member of
 * the wrong kind raises a GameError, so a caller gets a whole record or none. The two halves must
 * name the same members.
 */
#include "SaveRecordJson.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/GameError.h"

namespace inkvale {

namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

// --- Writing --------------------------------------------------------------------------

Ordered record(std::string_view type) {
    // The ordered JSON type keeps insertion order, so the type name stays first and the members
    // follow in the order the writers assign them.
    Ordered object = Ordered::object();
    object[std::string(SaveRecordJson::TYPE_KEY)] = type;
    return object;
}

// An absent text becomes null and an empty one stays "", so the two are still distinct when read
// back.
Ordered text(const std::optional<std::string>& value) {
    return value ? Ordered(*value) : Ordered(nullptr);
}

// An absent list is written as null and an empty one as [], and readItems keeps that difference.
Ordered items(const std::optional<std::vector<ChangedItemObj>>& list) {
    if (!list) {
        return nullptr;
    }
    Ordered array = Ordered::array();
    for (const ChangedItemObj& item : *list) {
        Ordered object = record("ChangedItemObj");
        object["name"] = item.name;
        object["number"] = item.number;
        array.push_back(std::move(object));
    }
    return array;
}

// Used for a quest's progress, its bookmark and the last fork point of QuestProgress, so a member
// added here appears in all three places and needs its match in readForkPoint.
Ordered forkPoint(const std::optional<QuestForkPoint>& point) {
    if (!point) {
        return nullptr;
    }
    Ordered object = record("QuestForkPoint");
    object["textHistory"] = text(point->textHistory);
    object["passedSteps"] = text(point->passedSteps);
    object["passedAnswers"] = text(point->passedAnswers);
    object["items"] = items(point->items);
    return object;
}

Ordered questProgress(const std::optional<QuestProgress>& progress) {
    if (!progress) {
        return nullptr;
    }
    Ordered object = record("QuestProgress");
    object["questName"] = text(progress->questName);
    object["questNumber"] = text(progress->questNumber);
    object["textHistory"] = text(progress->textHistory);
    object["passedSteps"] = text(progress->passedSteps);
    object["lastForkPoint"] = forkPoint(progress->lastForkPoint);
    object["items"] = items(progress->items);
    return object;
}

// The members come from the tables of UserPrefsData, which readPrefs walks too, so a preference
// added to a table is both written and read with no change here. Members are grouped by kind:
// floats, integers, texts, then flags.
Ordered prefs(const std::optional<UserPrefsData>& data) {
    if (!data) {
        return nullptr;
    }
    Ordered object = record("UserPrefsData");
    for (const auto& member : UserPrefsData::floatMembers()) {
        // The float widens to a double, so 0.3 is printed as 0.30000001192092896; reading narrows
        // that back to exactly the same float.
        object[std::string(member.name)] = (*data).*member.field;
    }
    for (const auto& member : UserPrefsData::intMembers()) {
        object[std::string(member.name)] = (*data).*member.field;
    }
    for (const auto& member : UserPrefsData::textMembers()) {
        object[std::string(member.name)] = text((*data).*member.field);
    }
    for (const auto& member : UserPrefsData::flagMembers()) {
        object[std::string(member.name)] = (*data).*member.field;
    }
    return object;
}

// Inside this function the parameter hides the function's own name; scenario() calls the function
// for each of its quests.
Ordered quest(const QuestObjFrom213& quest) {
    Ordered object = record("QuestObjFrom213");
    object["name"] = text(quest.name);
    object["id"] = quest.id;
    object["attempts"] = quest.attempts;
    object["is_passed"] = text(quest.is_passed);
    object["item_text"] = text(quest.item_text);
    object["quest_progress"] = forkPoint(quest.quest_progress);
    object["items"] = items(quest.items);
    object["bookmark"] = forkPoint(quest.bookmark);
    // Both branches are spelled as Ordered because the conditional needs one common type. The
    // parentheses matter: with braces the library may take the value as an element and wrap the
    // list in another array.
    object["foundSuccessfulEnds"] =
        quest.foundSuccessfulEnds ? Ordered(*quest.foundSuccessfulEnds) : Ordered(nullptr);
    return object;
}

Ordered scenario(const ScenarioObjFrom213& scenario) {
    Ordered object = record("ScenarioObjFrom213");
    object["name"] = text(scenario.name);
    object["score"] = scenario.score;
    if (scenario.quests) {
        // Built separately so that a scenario with an empty quest list gives [], not null.
        Ordered array = Ordered::array();
        for (const QuestObjFrom213& one : *scenario.quests) {
            array.push_back(quest(one));
        }
        object["quests"] = std::move(array);
    } else {
        object["quests"] = nullptr;
    }
    return object;
}

// --- Reading --------------------------------------------------------------------------

// One object of the record graph being read, with its path for error messages.
class Reader {
public:
    // Keeps a reference to the JSON node and a view of the label, so the parsed document and the
    // label text must outlive the Reader. The path is its own copy.
    Reader(const Json& object, std::string path, std::string_view type, std::string_view what)
        : object_(object), path_(std::move(path)), what_(what) {
        if (!object_.is_object()) {
            fail(path_, "expected a " + std::string(type) + " object", object_);
        }
        const auto found = object_.find(std::string(SaveRecordJson::TYPE_KEY));
        // A missing type name is accepted, but one that is present must match exactly. The entry
        // is compared directly and not through value(), so a null type name is refused.
        if (found != object_.end() && *found != type) {
            fail(member(SaveRecordJson::TYPE_KEY), "expected the record type " + std::string(type),
                 *found);
        }
    }

    // Treats a missing member and a null one alike, which is what lets the typed getters share one
    // empty case. The pointer leads into the parsed document. Members that no getter asks for are
    // ignored.
    [[nodiscard]] const Json* value(std::string_view name) const {
        const auto found = object_.find(std::string(name));
        if (found == object_.end() || found->is_null()) {
            return nullptr;
        }
        return &*found;
    }

    // At the root "timer" stays "timer"; below the path "scenarios[0]" the name "quests" gives
    // "scenarios[0].quests".
    [[nodiscard]] std::string member(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    [[nodiscard]] std::optional<std::string> text(std::string_view name) const {
        const Json* found = value(name);
        if (found == nullptr) {
            return std::nullopt;
        }
        if (!found->is_string()) {
            fail(member(name), "expected a text", *found);
        }
        return found->get<std::string>();
    }

    // Gives 0 for an absent member; integerAt does the kind and range checks. The caller names the
    // width, which is 64 bits for save_version and 32 for the other integers.
    template <class Int>
    [[nodiscard]] Int integer(std::string_view name) const {
        const Json* found = value(name);
        return found == nullptr ? Int{0} : integerAt<Int>(*found, member(name));
    }

    [[nodiscard]] float real(std::string_view name) const {
        const Json* found = value(name);
        if (found == nullptr) {
            return 0.0F;
        }
        // Whole numbers pass too, so 1 is read as 1.0.
        if (!found->is_number()) {
            fail(member(name), "expected a number", *found);
        }
        const double number = found->get<double>();
        // Compared as doubles before narrowing, because converting a double outside the float
        // range is undefined in C++. 1e39 is refused, as the largest float is about 3.4e38.
        if (number > std::numeric_limits<float>::max() ||
            number < -std::numeric_limits<float>::max()) {
            fail(member(name), "expected a 32-bit float", *found);
        }
        return static_cast<float>(number);
    }

    [[nodiscard]] bool flag(std::string_view name) const {
        const Json* found = value(name);
        if (found == nullptr) {
            return false;
        }
        // Only JSON true and false count here. The texts "True" and "False", the form of a quest's
        // is_passed, are read with text() instead.
        if (!found->is_boolean()) {
            fail(member(name), "expected true or false", *found);
        }
        return found->get<bool>();
    }

    // The array under `name` with each element read by `element(json, path)`.
    template <class T, class ReadOne>
    [[nodiscard]] std::optional<std::vector<T>> array(std::string_view name,
                                                      ReadOne element) const {
        const Json* found = value(name);
        if (found == nullptr) {
            return std::nullopt;
        }
        if (!found->is_array()) {
            fail(member(name), "expected an array", *found);
        }
        std::vector<T> list;
        list.reserve(found->size());
        for (std::size_t i = 0; i < found->size(); ++i) {
            // The third element of scenarios gets the path "scenarios[2]". An element that fails
            // raises out of the loop, so no shortened list is returned.
            list.push_back(element((*found)[i], member(name) + "[" + std::to_string(i) + "]"));
        }
        return list;
    }

    // Takes the node itself, so it serves array elements, which have no name. A null element fails
    // here, unlike a null member in integer().
    template <class Int>
    [[nodiscard]] Int integerAt(const Json& value, const std::string& path) const {
        if (value.is_number_integer()) {
            // The library parses a number without a minus sign as unsigned and a negative one as
            // signed, so each needs its own range check. For 32 bits, 2147483647 passes and
            // 2147483648 fails, while -2147483648 still passes. A number written as 1.0 is not an
            // integer to the library and fails as well.
            if (value.is_number_unsigned()) {
                const auto number = value.get<std::uint64_t>();
                // The limit is cast to unsigned so that both sides have the same type; comparing
                // in a signed type could turn a huge number negative and let it through.
                if (number <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
                    return static_cast<Int>(number);
                }
            } else {
                const auto number = value.get<std::int64_t>();
                if (number >= std::numeric_limits<Int>::min() &&
                    number <= std::numeric_limits<Int>::max()) {
                    return static_cast<Int>(number);
                }
            }
        }
        fail(path, "expected a " + std::to_string(sizeof(Int) * 8) + "-bit integer", value);
    }

    // Being noreturn, it lets integerAt end without a return value. A score of 1.5 in the first
    // scenario is reported at "scenarios[0].score" with "expected a 32-bit integer"; an empty path
    // is shown as "its root".
    [[noreturn]] void fail(const std::string& path, const std::string& expected,
                           const Json& found) const {
        throw GameError("The save " + std::string(what_) + " is damaged at " +
                        (path.empty() ? std::string("its root") : path) + ": " + expected +
                        ", found " + BoundedJson::shortText(found));
    }

    // Handed to the Readers of nested objects, so an error deep in the tree still carries the
    // label given to read().
    [[nodiscard]] std::string_view what() const { return what_; }

private:
    const Json& object_;
    std::string path_;
    std::string_view what_;
};

// The lambda holds the owner by reference and runs only during this call. An item without a name
// is kept with an empty one and a missing number gives 0, but an item that is null or not an
// object fails.
std::optional<std::vector<ChangedItemObj>> readItems(const Reader& owner, std::string_view name) {
    return owner.array<ChangedItemObj>(name, [&owner](const Json& json, const std::string& path) {
        const Reader item(json, path, "ChangedItemObj", owner.what());
        return ChangedItemObj(item.text("name").value_or(""), item.integer<std::int32_t>("number"));
    });
}

// An absent point stays absent and does not become an empty one, so a quest without a bookmark can
// be told from one whose bookmark has no content. An empty object {} gives a present point with
// absent members.
std::optional<QuestForkPoint> readForkPoint(const Reader& owner, std::string_view name) {
    const Json* found = owner.value(name);
    if (found == nullptr) {
        return std::nullopt;
    }
    const Reader point(*found, owner.member(name), "QuestForkPoint", owner.what());
    QuestForkPoint result;
    result.textHistory = point.text("textHistory");
    result.passedSteps = point.text("passedSteps");
    result.passedAnswers = point.text("passedAnswers");
    result.items = readItems(point, "items");
    return result;
}

// Same pattern as readForkPoint, one level up: the nested point is read with this Reader as owner,
// so its path continues from here, as in "quest_progress.lastForkPoint.items".
std::optional<QuestProgress> readQuestProgress(const Reader& owner, std::string_view name) {
    const Json* found = owner.value(name);
    if (found == nullptr) {
        return std::nullopt;
    }
    const Reader progress(*found, owner.member(name), "QuestProgress", owner.what());
    QuestProgress result;
    result.questName = progress.text("questName");
    result.questNumber = progress.text("questNumber");
    result.textHistory = progress.text("textHistory");
    result.passedSteps = progress.text("passedSteps");
    result.lastForkPoint = readForkPoint(progress, "lastForkPoint");
    result.items = readItems(progress, "items");
    return result;
}

std::optional<UserPrefsData> readPrefs(const Reader& owner, std::string_view name) {
    const Json* found = owner.value(name);
    if (found == nullptr) {
        return std::nullopt;
    }
    const Reader prefs(*found, owner.member(name), "UserPrefsData", owner.what());
    UserPrefsData data;
    // Every listed member is assigned, so one missing from the record becomes 0, absent or false,
    // even where PrefsKeyInfo names another first-start value.
    for (const auto& member : UserPrefsData::floatMembers()) {
        data.*member.field = prefs.real(member.name);
    }
    for (const auto& member : UserPrefsData::intMembers()) {
        data.*member.field = prefs.integer<std::int32_t>(member.name);
    }
    for (const auto& member : UserPrefsData::textMembers()) {
        data.*member.field = prefs.text(member.name);
    }
    for (const auto& member : UserPrefsData::flagMembers()) {
        data.*member.field = prefs.flag(member.name);
    }
    return data;
}

// Takes a node and its path where readForkPoint takes an owner and a name, because quests are
// array elements. Values are not judged beyond kind and range: a quest with 0 attempts is returned
// like the others.
QuestObjFrom213 readQuest(const Json& json, const std::string& path, std::string_view what) {
    const Reader quest(json, path, "QuestObjFrom213", what);
    QuestObjFrom213 result;
    result.name = quest.text("name");
    result.id = quest.integer<std::int32_t>("id");
    result.attempts = quest.integer<std::int32_t>("attempts");
    result.is_passed = quest.text("is_passed");
    result.item_text = quest.text("item_text");
    result.quest_progress = readForkPoint(quest, "quest_progress");
    result.items = readItems(quest, "items");
    result.bookmark = readForkPoint(quest, "bookmark");
    result.foundSuccessfulEnds = quest.array<std::int32_t>(
        "foundSuccessfulEnds", [&quest](const Json& value, const std::string& at) {
            return quest.integerAt<std::int32_t>(value, at);
        });
    return result;
}

ScenarioObjFrom213 readScenario(const Json& json, const std::string& path, std::string_view what) {
    const Reader scenario(json, path, "ScenarioObjFrom213", what);
    ScenarioObjFrom213 result;
    result.name = scenario.text("name");
    result.score = scenario.integer<std::int32_t>("score");
    // The label is captured by value, but it is only a view, so the text behind it still belongs
    // to the caller of read(). Quest paths come out as "scenarios[0].quests[1]".
    result.quests = scenario.array<QuestObjFrom213>(
        "quests",
        [what](const Json& value, const std::string& at) { return readQuest(value, at, what); });
    return result;
}

}  // namespace

// The order of these assignments is the order of members in the text. Reading goes by name, so a
// changed order would still load, but a renamed member would read as missing.
std::string SaveRecordJson::write(const GameDataFrom213& data) {
    Ordered root = record("GameDataFrom213");
    root["quit_time"] = text(data.quit_time);
    root["timer"] = data.timer;
    root["inc"] = data.inc;
    root["money"] = data.money;
    root["quest_progress"] = questProgress(data.quest_progress);
    root["last_played_quest_name"] = text(data.last_played_quest_name);
    root["user_prefs_data"] = prefs(data.user_prefs_data);
    root["bookmarks"] = data.bookmarks;
    root["eyes"] = data.eyes;
    root["user_id"] = text(data.user_id);
    root["save_version"] = data.save_version;
    // An absent list and an empty list stay distinct, as null and [].
    root["bought_quests"] = data.bought_quests ? Ordered(*data.bought_quests) : Ordered(nullptr);
    if (data.scenarios) {
        Ordered array = Ordered::array();
        for (const ScenarioObjFrom213& one : *data.scenarios) {
            array.push_back(scenario(one));
        }
        root["scenarios"] = std::move(array);
    } else {
        root["scenarios"] = nullptr;
    }
    // Gives compact text without line breaks. By default the library throws if a text in the
    // record is not valid UTF-8.
    return root.dump();
}

GameDataFrom213 SaveRecordJson::read(std::string_view bytes, std::string_view what,
                                     const JsonBounds& bounds) {
    // The Readers below refer into this document, so it must live until the record is filled; the
    // values put in the record are copies.
    const Json json = BoundedJson::parse(bytes, bounds, what);
    // The empty path keeps top-level names free of a leading dot.
    const Reader root(json, "", "GameDataFrom213", what);
    GameDataFrom213 data;
    data.quit_time = root.text("quit_time");
    data.timer = root.integer<std::int32_t>("timer");
    data.inc = root.integer<std::int32_t>("inc");
    data.money = root.integer<std::int32_t>("money");
    data.quest_progress = readQuestProgress(root, "quest_progress");
    data.last_played_quest_name = root.text("last_played_quest_name");
    data.user_prefs_data = readPrefs(root, "user_prefs_data");
    data.bookmarks = root.integer<std::int32_t>("bookmarks");
    data.eyes = root.integer<std::int32_t>("eyes");
    data.user_id = root.text("user_id");
    data.save_version = root.integer<std::int64_t>("save_version");
    data.bought_quests =
        root.array<std::string>("bought_quests", [&root](const Json& value, const std::string& at) {
            // Checked by hand because text() looks a member up by name and an element has none. A
            // null element fails here, although a null bought_quests as a whole is read as absent.
            if (!value.is_string()) {
                root.fail(at, "expected a text", value);
            }
            return value.get<std::string>();
        });
    data.scenarios = root.array<ScenarioObjFrom213>(
        "scenarios",
        [what](const Json& value, const std::string& at) { return readScenario(value, at, what); });
    return data;
}

}  // namespace inkvale
