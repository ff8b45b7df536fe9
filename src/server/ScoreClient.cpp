/*
 * Requests a page of the rating over HTTP and converts the JSON body into player records. getScore
 * hands a coroutine to the runner; it builds the address, waits for the response, logs the
 * outcome, converts the body and then calls back. The conversion goes through small member readers
 * that treat a missing or null member as a default and throw GameError for a wrong kind, so one
 * bad member rejects the whole page. That exception is caught and logged in the coroutine, which
 * then ends without calling back.
 */
#include "server/ScoreClient.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/http/HttpClient.h"
#include "platform/log/LogType.h"
#include "platform/log/SimpleLogger.h"
#include "server/BackendAnswer.h"

namespace inkvale {

namespace {

// A member of the answer, matched by name; a missing member keeps its default, one of
// another kind is no score answer.
std::int32_t int32Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return 0;
    }
    // True for signed and unsigned integers alike, but not for a number written with a fraction: 5
    // passes, 5.0 is refused.
    if (!found->is_number_integer()) {
        throw GameError(std::string("The score answer's \"") + name + "\" is " +
                        BoundedJson::shortText(*found) + ", not an integer");
    }
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, so those are compared as unsigned. Read
    // as signed first, 18446744073709551615 would turn into -1 and pass the range check.
    const bool inRange =
        found->is_number_unsigned()
            ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
            : found->get<std::int64_t>() >= lowest && found->get<std::int64_t>() <= highest;
    if (!inRange) {
        throw GameError(std::string("The score answer's \"") + name + "\" " +
                        BoundedJson::shortText(*found) + " is out of the 32-bit range");
    }
    return static_cast<std::int32_t>(found->get<std::int64_t>());
}

// Absent and null both read as an empty text, so the caller can't tell them from a text that was
// sent empty.
std::string textMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw GameError(std::string("The score answer's \"") + name + "\" is " +
                        BoundedJson::shortText(*found) + ", not a text");
    }
    return found->get<std::string>();
}

// A null pointer means the member is absent or null, while an empty array gives a valid pointer.
// The pointer leads into the parsed document and is good only while that document lives.
const nlohmann::json* arrayMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_array()) {
        throw GameError(std::string("The score answer's \"") + name + "\" is " +
                        BoundedJson::shortText(*found) + ", not an array");
    }
    return &*found;
}

// Hands back the same reference it checked, so the call can be nested inside another. The second
// argument names the place in the error text.
const nlohmann::json& requireObject(const nlohmann::json& value, const std::string& what) {
    if (!value.is_object()) {
        throw GameError("The score answer's " + what + " is " + BoundedJson::shortText(value) +
                        ", not an object");
    }
    return value;
}

Player playerOf(const nlohmann::json& profile) {
    Player player;
    player.position = int32Member(profile, "position");
    player.nick = textMember(profile, "name");
    player.score = int32Member(profile, "score");
    // The picture is kept as the decimal text of its id: 7 becomes "7", and a missing id becomes
    // "0".
    player.picture = std::to_string(int32Member(profile, "imageId"));
    if (const nlohmann::json* properties = arrayMember(profile, "properties")) {
        for (const nlohmann::json& property : *properties) {
            const nlohmann::json& one = requireObject(property, "property");
            player.stats.push_back({textMember(one, "key"), textMember(one, "value")});
        }
    }
    return player;
}

std::string statusOf(const HttpResponse& response) {
    return std::to_string(response.status);
}

}  // namespace

ScoreClient::ScoreClient(HttpClient& http, BackendAddresses addresses)
    : http_(http), addresses_(std::move(addresses)) {}

void ScoreClient::getScore(int count, int page, Callback callback) {
    runner_.start(request(count, page, std::move(callback)));
}

// The parameters are taken by value because the coroutine resumes after its caller has returned;
// its frame then owns the callback.
Routine ScoreClient::request(int count, int page, Callback callback) {
    const std::string address =
        addresses_.scorePage(PrefsControl::getPlayerPrefString(PrefsEnum::USER_GUID), count, page);
    const HttpResponse response = co_await http_.send(HttpRequest::get(address)).wait();
    if (!BackendAnswer::succeeded(response, BackendAnswer::Rule::ExactlyHttpOk)) {
        SimpleLogger::Error("Error. Score response: status = " + statusOf(response) +
                            ", message = " + BackendAnswer::shortBody(response.body) +
                            ", www.error = " + response.transportError);
    } else {
        SimpleLogger::Log(LogType::SCORE,
                          "Success. Score response: status = " + statusOf(response) +
                              ", message = " + BackendAnswer::shortBody(response.body));
    }
    // Declared outside the try so that the callback runs after it. An exception from the callback
    // is therefore not logged as a failure to read the answer.
    std::optional<PlayersScore> score;
    try {
        score = processJson(response.body);
    } catch (const std::exception& failure) {
        // The page never arrives; the rating screen's connection watch still runs.
        SimpleLogger::Error("Error during reading the score answer from " + address, failure);
        co_return;
    }
    // Calling an empty std::function would throw, so a request made without a callback ends
    // quietly here.
    if (callback) {
        callback(*score);
    }
}

PlayersScore ScoreClient::processJson(std::string_view text) {
    SimpleLogger::Log(LogType::SCORE, "Start analyzing ScoreData");
    // An empty text is not valid JSON, so it has to be answered before the parser sees it.
    if (text.empty()) {
        return {};
    }
    const nlohmann::json document = BoundedJson::parse(text, ANSWER_BOUNDS, "the score answer");
    const nlohmann::json& data = requireObject(document, "root");
    std::vector<Player> players;
    if (const nlohmann::json* profiles = arrayMember(data, "profiles")) {
        players.reserve(profiles->size());
        for (const nlohmann::json& profile : *profiles) {
            players.push_back(playerOf(requireObject(profile, "profile")));
        }
    }
    // Read, not used: checked only for its kind, as every member is.
    (void)int32Member(data, "totalPlayers");
    // These readers may still throw after the players have been converted, in which case no
    // partial page is returned.
    return {std::move(players), int32Member(data, "page"), int32Member(data, "totalPage"),
            int32Member(data, "playerPosition")};
}

}  // namespace inkvale
