/*
 * Converts the event queue record to JSON text and back. Writing goes from the record through its
 * lists to single events, and reading follows the same path after the size, depth and key bounds
 * have been checked. Each reader takes the parsed document by mutable reference, because texts are
 * moved out of it instead of copied. A value of the wrong kind stops the whole read with a
 * GameError that names its place, so no partly filled record is returned.
 */
#include "AnalyticData.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/BoundedJson.h"
#include "platform/GameError.h"

namespace inkvale {

namespace {

using Json = nlohmann::ordered_json;

// Keys come from the file: a message names a long one only by its start.
constexpr std::size_t MAX_SHOWN_KEY_BYTES = 60;

// Keys of up to 60 bytes are shown whole; a longer one goes through BoundedJson::shortText, so a
// damaged file cannot flood the log.
std::string shownKey(const std::string& key) {
    if (key.size() <= MAX_SHOWN_KEY_BYTES) {
        return key;
    }
    return BoundedJson::shortText(nlohmann::json(key), MAX_SHOWN_KEY_BYTES);
}

// The text of a string value, moved out of the parsed document (the document is thrown
// away after reading, so nothing needs a copy).
std::string takeText(Json& value) {
    // get_ref throws for a value that is not a string, so callers test is_string first. The value
    // is left with a moved-from text and must not be read again.
    return std::move(value.get_ref<std::string&>());
}

Json eventToJson(const AnalyticsEvent& event) {
    Json parameters = Json::object();
    for (const auto& [key, value] : event.parameters) {
        // ordered_json keeps the order of insertion, so the parameters reach the file in the order
        // the event holds them.
        parameters[key] = value;
    }
    Json json = Json::object();
    json["eventName"] = event.eventName;
    json["parameters"] = std::move(parameters);
    // An absent guid is written as null, and eventFromJson reads null back as absent, so it does
    // not turn into an empty text on the way.
    json["guid"] = event.guid ? Json(*event.guid) : Json(nullptr);
    return json;
}

Json listToJson(const std::vector<AnalyticsEvent>& events) {
    Json list = Json::array();
    for (const AnalyticsEvent& event : events) {
        list.push_back(eventToJson(event));
    }
    return list;
}

// Only eventName is required. Parameters or a guid that are absent or null leave the event's
// defaults, while a present value of another kind is refused.
AnalyticsEvent eventFromJson(Json& json, const std::string& where) {
    if (!json.is_object()) {
        throw GameError(where + " is not an object");
    }
    AnalyticsEvent event;
    const auto name = json.find("eventName");
    if (name == json.end() || !name->is_string()) {
        throw GameError(where + ".eventName is missing or not a text");
    }
    event.eventName = takeText(*name);
    const auto parameters = json.find("parameters");
    if (parameters != json.end() && !parameters->is_null()) {
        if (!parameters->is_object()) {
            throw GameError(where + ".parameters is not an object");
        }
        for (auto& [key, value] : parameters->items()) {
            if (!value.is_string()) {
                throw GameError(std::string(where)
                                    .append(".parameters.")
                                    .append(shownKey(key))
                                    .append(" is not a text"));
            }
            event.parameters.set(key, takeText(value));
        }
    }
    const auto guid = json.find("guid");
    if (guid != json.end() && !guid->is_null()) {
        if (!guid->is_string()) {
            throw GameError(where + ".guid is not a text");
        }
        event.guid = takeText(*guid);
    }
    return event;
}

// An absent or null list is an error only when required is true; otherwise it gives an empty
// result. A value that is not a list is refused either way.
std::vector<AnalyticsEvent> listFromJson(Json& root, const char* member, bool required) {
    std::vector<AnalyticsEvent> events;
    const auto list = root.find(member);
    if (list == root.end() || list->is_null()) {
        if (required) {
            throw GameError(std::string(member) + " is missing");
        }
        return events;
    }
    if (!list->is_array()) {
        throw GameError(std::string(member) + " is not a list");
    }
    // The index becomes part of the error text: a third event without a name gives
    // "unsendedEventList[2].eventName is missing or not a text".
    for (std::size_t i = 0; i < list->size(); ++i) {
        events.push_back(
            eventFromJson((*list)[i], std::string(member) + "[" + std::to_string(i) + "]"));
    }
    return events;
}

}  // namespace

std::string AnalyticData::toFileText() const {
    Json root = Json::object();
    root["unsendedEventList"] = listToJson(unsendedEventList);
    root["queuedEvents"] = listToJson(queuedEvents);
    root["isUserRegistered"] = isUserRegistered;
    // The indent of -1 puts everything on one line. The replace handler matters because the
    // default one throws on invalid UTF-8.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

AnalyticData AnalyticData::fromFileText(std::string_view text) {
    // BoundedJson's bounds, checked before anything is parsed; the ordered kind is parsed
    // here rather than through BoundedJson::parse because parameters keep their order.
    const std::string problem = BoundedJson::boundsProblem(
        text, JsonBounds{MAX_FILE_BYTES, MAX_DEPTH, MAX_KEYS_PER_OBJECT});
    // boundsProblem answers with an empty text when the input is within all three bounds.
    if (!problem.empty()) {
        throw GameError("The text is over a bound: " + problem);
    }
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        throw GameError(std::string("The text is not JSON: ") + failure.what());
    }
    if (!root.is_object()) {
        throw GameError("The text is not a JSON object");
    }
    AnalyticData data;
    // The one member a file must have: a JSON object without it is taken as damaged, not as an
    // empty queue.
    data.unsendedEventList = listFromJson(root, "unsendedEventList", true);
    data.queuedEvents = listFromJson(root, "queuedEvents", false);
    const auto registered = root.find("isUserRegistered");
    if (registered != root.end() && !registered->is_null()) {
        if (!registered->is_boolean()) {
            throw GameError("isUserRegistered is not a flag");
        }
        data.isUserRegistered = registered->get<bool>();
    }
    return data;
}

}  // namespace inkvale
