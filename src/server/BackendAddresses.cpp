/*
 * Builds request addresses by joining one of two stored base addresses, a fixed path and the
 * caller's values. Text values pass through percentEncode first, so they stay inside their own
 * path segment or query parameter. The object holds just the two bases, and its methods send
 * nothing.
 */
#include "server/BackendAddresses.h"

#include <utility>

#include "server/ServerSettings.h"

namespace inkvale {

namespace {

bool isUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

BackendAddresses::BackendAddresses(const ServerSettings& settings)
    : BackendAddresses(settings.serverHost(), settings.assetServerHost()) {}

// The bases are joined to the paths as they stand, with no slash added, so each must already end
// in one.
BackendAddresses::BackendAddresses(std::string serverHost, std::string assetServerHost)
    : serverHost_(std::move(serverHost)), assetServerHost_(std::move(assetServerHost)) {}

std::string BackendAddresses::percentEncode(std::string_view value) {
    constexpr std::string_view UPPER_HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, a byte from 0x80 up would be negative and the shift below would
        // give a wrong table index. As unsigned, "é" in UTF-8 (C3 A9) becomes "%C3%A9" and a slash
        // becomes "%2F". A percent sign becomes "%25", so a value must be encoded just once.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += UPPER_HEX[byte >> 4U];
            encoded += UPPER_HEX[byte & 0x0FU];
        }
    }
    return encoded;
}

std::string BackendAddresses::registration(std::string_view uuid,
                                           std::string_view appVersion) const {
    return serverHost_ + "android/api/v1/register/" + percentEncode(uuid) +
           "?app_version=" + percentEncode(appVersion);
}

std::string BackendAddresses::userId(std::string_view uuid) const {
    return serverHost_ + "api/v1/id/" + percentEncode(uuid);
}

std::string BackendAddresses::eventBatch(std::string_view uuid) const {
    return serverHost_ + "android/api/v2/event/" + percentEncode(uuid) + "/batch";
}

// The numbers need no encoding, as to_string yields only digits and a minus.
std::string BackendAddresses::scorePage(std::string_view uuid, int count, int page) const {
    return serverHost_ + "android/api/v1/score/" + percentEncode(uuid) +
           "?count=" + std::to_string(count) + "&page=" + std::to_string(page);
}

std::string BackendAddresses::promotions() const {
    return serverHost_ + "android/api/v1/promotion";
}

std::string BackendAddresses::backgroundMusic(std::string_view uuid) const {
    return assetServerHost_ +
           "android/api/v1/asset/questbackgroundmusic?uuid=" + percentEncode(uuid);
}

}  // namespace inkvale
