#pragma once

#include <optional>
#include <string>

namespace inkvale {

// Who this device is, as the operating system names it: the identifier the game falls back
// on for events an older build queued without the player's uuid.
class DeviceIdentity {
public:
    virtual ~DeviceIdentity() = default;

    // The system's machine id as it is written (no blanks trimmed, no case changed), or absent
    // when the device has none the game can read.
    [[nodiscard]] virtual std::optional<std::string> machineId() const = 0;
};

}  // namespace inkvale
