#pragma once

#include "platform/http/NetworkReachability.h"

namespace inkvale {

// Reachable by local network when an interface other than loopback is up, running and has
// an IPv4 or IPv6 address. A desktop has no carrier data.
class OsNetworkReachability final : public NetworkReachability {
public:
    [[nodiscard]] Reachability reachability() const override;
};

}  // namespace inkvale
