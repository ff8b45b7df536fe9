#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace inkvale {

class BackendAddresses;

// How the analytics client reaches the backend: the address of each of its requests and the
// encoding of a POST body. Normally those of the backend (fromBackend); a test may bend one.
struct AnalyticsEndpoints {
    // The backend's own addresses and its form encoding of POST bodies.
    static AnalyticsEndpoints fromBackend(const BackendAddresses& addresses);

    // GET: registers the player's uuid, answers the user id.
    std::function<std::string(std::string_view uuid, std::string_view appVersion)> registration;
    // GET: the user id of a uuid.
    std::function<std::string(std::string_view uuid)> userId;
    // POST: a batch of events of one uuid.
    std::function<std::string(std::string_view uuid)> eventBatch;
    // The form encoding of a JSON body.
    std::function<std::string(std::string_view json)> encodeBody;
};

}  // namespace inkvale
