/*
 * Serialises a batch of events to JSON text. It builds the tree with ordered_json, which keeps
 * insertion order, so the order of the assignments below is the order of the output.
 */
#include "ServerEventRequest.h"

#include <nlohmann/json.hpp>

namespace inkvale {

namespace {

using Json = nlohmann::ordered_json;

Json textOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

}  // namespace

std::string ServerEventRequest::toJson() const {
    // Made an array explicitly: a default Json is null, so an empty batch would otherwise be
    // written as null instead of [].
    Json list = Json::array();
    for (const ServerEvent& event : events) {
        Json json = Json::object();
        json["eventName"] = textOrNull(event.eventName);
        json["cdate"] = textOrNull(event.cdate);
        json["eventGuid"] = textOrNull(event.eventGuid);
        json["appVersion"] = textOrNull(event.appVersion);
        if (event.parameters) {
            Json parameters = Json::object();
            for (const auto& [key, value] : *event.parameters) {
                parameters[key] = value;
            }
            json["parameters"] = std::move(parameters);
        } else {
            json["parameters"] = nullptr;
        }
        list.push_back(std::move(json));
    }
    Json root = Json::object();
    root["events"] = std::move(list);
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace inkvale
