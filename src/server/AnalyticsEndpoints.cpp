/*
 * Packs the backend's address builders and the form encoder into one set of callables, which
 * AnalyticsClient takes at construction.
 */
#include "AnalyticsEndpoints.h"

#include "BackendAddresses.h"
#include "FormEncoder.h"

namespace inkvale {

AnalyticsEndpoints AnalyticsEndpoints::fromBackend(const BackendAddresses& addresses) {
    AnalyticsEndpoints endpoints;
    // Each address lambda keeps its own copy of the addresses, because the returned callables can
    // outlive the caller's object.
    endpoints.registration = [addresses](std::string_view uuid, std::string_view appVersion) {
        return addresses.registration(uuid, appVersion);
    };
    endpoints.userId = [addresses](std::string_view uuid) { return addresses.userId(uuid); };
    endpoints.eventBatch = [addresses](std::string_view uuid) {
        return addresses.eventBatch(uuid);
    };
    endpoints.encodeBody = [](std::string_view json) { return FormEncoder::encode(json); };
    return endpoints;
}

}  // namespace inkvale
