#include "ScorePage.h"

#include <nlohmann/json.hpp>

namespace inkvale::backend {

namespace {

using Json = nlohmann::ordered_json;

// Texts come from players and operators; one that is not UTF-8 is answered with replacement
// characters rather than failing the whole page.
std::string dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string ScorePage::toJson() const {
    Json list = Json::array();
    for (const Profile& profile : profiles) {
        Json properties = Json::array();
        for (const Property& property : profile.properties) {
            properties.push_back(
                Json{{"key", property.key}, {"value", property.value}, {"type", property.type}});
        }
        list.push_back(Json{{"user_id", profile.userId},
                            {"position", profile.position},
                            {"score", profile.score},
                            {"name", profile.name},
                            {"imageId", profile.imageId},
                            {"properties", std::move(properties)}});
    }
    return dump(Json{{"totalPlayers", totalPlayers},
                     {"totalPage", totalPage},
                     {"page", page},
                     {"playerPosition", playerPosition},
                     {"profiles", std::move(list)}});
}

}  // namespace inkvale::backend
