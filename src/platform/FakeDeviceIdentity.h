#pragma once

#include <optional>
#include <string>
#include <utility>

#include "DeviceIdentity.h"

namespace inkvale {

// A device whose machine id the test sets; absent is a device without one.
class FakeDeviceIdentity final : public DeviceIdentity {
public:
    explicit FakeDeviceIdentity(std::optional<std::string> machineId = std::nullopt)
        : machineId_(std::move(machineId)) {}

    void setMachineId(std::optional<std::string> machineId) { machineId_ = std::move(machineId); }
    [[nodiscard]] std::optional<std::string> machineId() const override { return machineId_; }

private:
    std::optional<std::string> machineId_;
};

}  // namespace inkvale
