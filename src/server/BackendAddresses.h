#pragma once

#include <string>
#include <string_view>

namespace inkvale {

class ServerSettings;

// The addresses of the backend's requests: a base address (ending in "/") and the path of
// each client. Values put into an address (uuid, app version) are percent-encoded, so an odd
// preference value cannot change the path or add parameters; a well-formed GUID and a version
// text of digits and points come out unchanged.
class BackendAddresses {
public:
    // The bases from the settings: SERVER_HOST and the asset service address.
    explicit BackendAddresses(const ServerSettings& settings);
    BackendAddresses(std::string serverHost, std::string assetServerHost);

    // GET "android/api/v1/register/<uuid>?app_version=<version>": answers the user id.
    [[nodiscard]] std::string registration(std::string_view uuid,
                                           std::string_view appVersion) const;
    // GET "api/v1/id/<uuid>": answers the user id.
    [[nodiscard]] std::string userId(std::string_view uuid) const;
    // POST "android/api/v2/event/<uuid>/batch": a batch of one player's events.
    [[nodiscard]] std::string eventBatch(std::string_view uuid) const;
    // GET "android/api/v1/score/<uuid>?count=<count>&page=<page>": a score page (-1 asks for
    // the page that holds the player).
    [[nodiscard]] std::string scorePage(std::string_view uuid, int count, int page) const;
    // GET "android/api/v1/promotion".
    [[nodiscard]] std::string promotions() const;
    // GET on the asset service: "android/api/v1/asset/questbackgroundmusic?uuid=<uuid>".
    [[nodiscard]] std::string backgroundMusic(std::string_view uuid) const;

    [[nodiscard]] const std::string& serverHost() const { return serverHost_; }
    [[nodiscard]] const std::string& assetServerHost() const { return assetServerHost_; }

    // Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") as "%XX".
    static std::string percentEncode(std::string_view value);

private:
    std::string serverHost_;
    std::string assetServerHost_;
};

}  // namespace inkvale
