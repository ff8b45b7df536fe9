#pragma once

#include "platform/http/PingService.h"

namespace inkvale {

// A ping by TCP connect: the probe is done once a non-blocking connect to host:port has
// succeeded. ICMP needs privileges a game does not have; a connect to a service that
// listens (a public DNS resolver on port 53) answers the same question. The host must be a
// numeric IPv4 or IPv6 address, so no name lookup can block a frame; a refused or failed
// connect, or a host that is not numeric, never completes.
class TcpPingService final : public PingService {
public:
    std::unique_ptr<PingProbe> start(std::string_view host, std::uint16_t port) override;
};

}  // namespace inkvale
