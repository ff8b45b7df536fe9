#include "LocalDeviceIdentity.h"

#include <algorithm>
#include <utility>

#include "DiskDataFolder.h"

namespace inkvale {

LocalDeviceIdentity::LocalDeviceIdentity(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::string> LocalDeviceIdentity::machineId() const {
    // The system folder read as a data folder gives the same checks: a regular file, bounded.
    const DiskDataFolder folder(file_.parent_path());
    const std::u8string name = file_.filename().u8string();
    DataFolder::Read read =
        folder.readFile(std::string(name.begin(), name.end()), MAX_MACHINE_ID_BYTES);
    if (read.outcome != DataFolder::Read::Outcome::READ || read.bytes.empty()) {
        return std::nullopt;
    }
    read.bytes.resize(std::min(read.bytes.size(), read.bytes.find('\n')));
    return std::move(read.bytes);
}

}  // namespace inkvale
