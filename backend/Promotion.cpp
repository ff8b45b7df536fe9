#include "Promotion.h"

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

std::string Promotion::listJson(const std::vector<Promotion>& promotions) {
    Json list = Json::array();
    for (const Promotion& promotion : promotions) {
        Json item = Json::object();
        item["id"] = promotion.id;
        item["productId"] = promotion.productId;
        item["newAmount"] = promotion.newAmount;
        if (promotion.titleText) {
            item["titleText"] = *promotion.titleText;
        }
        if (promotion.descriptionText) {
            item["descriptionText"] = *promotion.descriptionText;
        }
        item["secondsLeft"] = promotion.secondsLeft;
        list.push_back(std::move(item));
    }
    return dump(Json{{"promotions", std::move(list)}});
}

}  // namespace inkvale::backend
