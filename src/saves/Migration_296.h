#pragma once

#include <optional>

#include "persistence/GameDataFrom213.h"
#include "saves/RemoteLoadStatus.h"

namespace inkvale {

// Saves older than 2.96 lived in the cloud only: such a cloud save, on a device without an
// account save, becomes the account save and the anonymous default save goes.
class Migration_296 {
public:
    Migration_296() = delete;

    // Never fails: a fault is logged and loading goes on.
    static void migrateTo296Version(const std::optional<GameDataFrom213>& remote,
                                    RemoteLoadStatus status);
};

}  // namespace inkvale
