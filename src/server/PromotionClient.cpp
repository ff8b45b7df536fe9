/*
 * Fetches the running promotions and hands them to a callback. checkForPromotionsOnServer applies
 * the mayAsk gate and starts request as a routine on the loop; request awaits the answer, logs it,
 * and passes the body through parse. An absent list tells the callback that the request gave
 * nothing usable, while an empty list means the backend answered without promotions.
 */
#include "server/PromotionClient.h"

#include <cstddef>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "catalogue/Settings.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/BoundedJson.h"
#include "platform/GameError.h"
#include "platform/TextUtil.h"
#include "platform/http/HttpClient.h"
#include "platform/log/SimpleLogger.h"
#include "server/BackendAnswer.h"
#include "server/ServerSettings.h"

namespace inkvale {

namespace {

// The answer is a short list; anything bigger or deeper is not the backend speaking.
constexpr JsonBounds PROMOTION_BOUNDS{std::size_t{64} * 1024U, 6, 32};

// Fills numbered placeholders by position: the values "200" and "[]" turn "status = {0}, message =
// {1}" into "status = 200, message = []".
std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text(pattern);
    int index = 0;
    for (const std::string_view value : values) {
        text = TextUtil::replaceAll(text, "{" + std::to_string(index) + "}", value);
        ++index;
    }
    return text;
}

// Copies a member only when its JSON type fits T; a missing, null or mistyped one leaves the
// default in place. The branch is chosen at compile time, and the integer branch refuses
// fractions, so 1.5 is ignored.
template <class T>
void readMember(const nlohmann::json& object, const char* name, T& into) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_string()) {
            into = found->get<std::string>();
        }
    } else {
        if (found->is_number_integer()) {
            into = found->get<T>();
        }
    }
}

// Unlike readMember it fills an optional, so an empty string in the answer stays distinct from a
// missing one.
void readText(const nlohmann::json& object, const char* name, std::optional<std::string>& into) {
    const auto found = object.find(name);
    if (found != object.end() && found->is_string()) {
        into = found->get<std::string>();
    }
}

}  // namespace

PromotionClient::PromotionClient(HttpClient& http, std::string address, GameLoop& loop)
    : http_(http), address_(std::move(address)), runner_(loop) {}

bool PromotionClient::mayAsk() {
    // Before the preferences load nothing tells a new player from an old one.
    return PrefsControl::prefsLoaded() && PrefsControl::getPlayerPrefInt(PrefsEnum::ADS_COUNTER) >=
                                              Settings::running().SHOW_AD_AFTER;
}

void PromotionClient::checkForPromotionsOnServer(Callback callback) {
    if (!mayAsk()) {
        return;
    }
    // The callback runs from the routine once the answer has been handled, so it must cope with
    // being called after this method returned.
    runner_.start(request(std::move(callback)));
}

// Taking the callback by value stores it in the coroutine's own frame, where it survives the wait;
// a reference could dangle by then.
Routine PromotionClient::request(Callback callback) {
    const HttpResponse response = co_await http_.send(HttpRequest::get(address_)).wait();
    // Stays absent after a failed request. parse turns that into an absent list, so failure and
    // success share the path below.
    std::optional<std::string> text;
    if (response.arrived() && response.status == ServerSettings::HTTP_OK) {
        SimpleLogger::Log(LogType::DEBUG,
                          withValues(SUCCESS_MESSAGE, {std::to_string(response.status),
                                                       BackendAnswer::shortBody(response.body)}));
        text = response.body;
    } else {
        SimpleLogger::Error(withValues(
            ERROR_MESSAGE, {std::to_string(response.status),
                            BackendAnswer::shortBody(response.body), response.transportError}));
    }
    SimpleLogger::Log(LogType::INFO, PROCESSING_MESSAGE);
    std::optional<std::vector<Promotion>> promotions;
    try {
        promotions = parse(text);
    } catch (const GameError& failure) {
        // An answer over the bounds counts as a failed one; one that is no JSON at all ends
        // the request here.
        if (BoundedJson::boundsProblem(*text, PROMOTION_BOUNDS).empty()) {
            SimpleLogger::Error("Promotions answer is not JSON", failure);
            co_return;
        }
        SimpleLogger::Error("Promotions answer refused", failure);
    }
    if (callback) {
        callback(promotions);
    }
}

std::optional<std::vector<Promotion>> PromotionClient::parse(
    const std::optional<std::string>& text) {
    // A body of nothing but blanks counts as no answer and is not parsed, even with status 200.
    if (!text || TextUtil::trim(*text).empty()) {
        return std::nullopt;
    }
    const nlohmann::json document =
        BoundedJson::parse(*text, PROMOTION_BOUNDS, "promotions answer");
    std::vector<Promotion> promotions;
    if (!document.is_object()) {
        throw GameError("promotions answer: not an object but " + BoundedJson::shortText(document));
    }
    const auto list = document.find("promotions");
    // Gives a present but empty list, not an absent one.
    if (list == document.end() || !list->is_array()) {
        return promotions;
    }
    for (const nlohmann::json& entry : *list) {
        // One odd entry does not spoil the rest: the list [7, {}] gives a single promotion with
        // every member at its default.
        if (!entry.is_object()) {
            continue;
        }
        Promotion promotion;
        readMember(entry, "id", promotion.id);
        readMember(entry, "productId", promotion.productId);
        readMember(entry, "newAmount", promotion.newAmount);
        readText(entry, "titleText", promotion.titleText);
        readText(entry, "descriptionText", promotion.descriptionText);
        readMember(entry, "secondsLeft", promotion.secondsLeft);
        promotions.push_back(std::move(promotion));
    }
    return promotions;
}

}  // namespace inkvale
