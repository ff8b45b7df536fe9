#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "DeviceIdentity.h"

namespace inkvale {

// The desktop's machine id: the first line of "/etc/machine-id", read as a regular file under
// a small bound (the file holds 32 hex digits and a line break).
class LocalDeviceIdentity final : public DeviceIdentity {
public:
    static constexpr std::string_view MACHINE_ID_FILE = "/etc/machine-id";
    static constexpr std::size_t MAX_MACHINE_ID_BYTES = 4096;

    // `file` is another machine id file, for tests.
    explicit LocalDeviceIdentity(
        std::filesystem::path file = std::filesystem::path(MACHINE_ID_FILE));

    // Absent when the file is missing, unreadable, over the bound or empty.
    [[nodiscard]] std::optional<std::string> machineId() const override;

private:
    std::filesystem::path file_;
};

}  // namespace inkvale
