#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Promotion.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineRunner.h"

namespace inkvale {

class GameLoop;
class HttpClient;

// Asks the backend for the price promotions running on the store's essence packs. The shop
// puts them on its packs and the main screen, right after a load, invites the player to the
// shop while any runs. The request carries no player identity.
//
// A new player is not asked about yet: until ADS_COUNTER has reached SHOW_AD_AFTER a call
// does nothing and its callback never runs. A failed request (no answer, a status other than
// 200, an answer over the JSON bounds) is logged as an error and reaches the callback with no
// list; a body that is not JSON ends the request without calling back.
class PromotionClient {
public:
    using Callback = std::function<void(const std::optional<std::vector<Promotion>>&)>;

    static constexpr std::string_view ERROR_MESSAGE =
        "Error during getting promotions. Response: status = {0}, message = {1}, www.error = {2}";
    static constexpr std::string_view SUCCESS_MESSAGE =
        "Success. Promotions response: status = {0}, message = {1}";
    static constexpr std::string_view PROCESSING_MESSAGE = "Processing promotions response";

    // `address` is the backend's GET_PROMOTION_URL (BackendAddresses::promotions()). The
    // requests run on the loop's frames and end with the client.
    PromotionClient(HttpClient& http, std::string address, GameLoop& loop);

    // Starts the request when the player may be asked; `callback` may be empty.
    void checkForPromotionsOnServer(Callback callback);

    // The promotions of an answer's body: absent for an absent or empty text, the
    // "promotions" array otherwise (empty when the member is missing). A member of the wrong
    // type leaves that member at its default. GameError when the text is not JSON or goes
    // past the bounds.
    [[nodiscard]] static std::optional<std::vector<Promotion>> parse(
        const std::optional<std::string>& text);

    // Whether ADS_COUNTER has reached SHOW_AD_AFTER.
    [[nodiscard]] static bool mayAsk();

    [[nodiscard]] std::size_t requestsRunning() const { return runner_.runningCount(); }
    [[nodiscard]] const std::string& address() const { return address_; }

private:
    Routine request(Callback callback);

    HttpClient& http_;
    std::string address_;
    // Last, so no request outlives what it uses.
    RoutineRunner runner_;
};

}  // namespace inkvale
