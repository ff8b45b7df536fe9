#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/http/PingProbe.h"

namespace inkvale {

// The operating system's ping. Starting one never blocks; the probe tells when it answered.
class PingService {
public:
    PingService() = default;
    PingService(const PingService&) = delete;
    PingService& operator=(const PingService&) = delete;
    PingService(PingService&&) = delete;
    PingService& operator=(PingService&&) = delete;
    virtual ~PingService() = default;

    virtual std::unique_ptr<PingProbe> start(std::string_view host, std::uint16_t port) = 0;
};

}  // namespace inkvale
