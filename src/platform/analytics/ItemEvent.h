#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics/AcquisitionType.h"

namespace inkvale {

// One item acquired or spent, with the arguments in the order the item analytics service
// takes them.
struct ItemEvent {
    AcquisitionType acquisitionType = AcquisitionType::Soft;
    std::string context;
    // Always positive: whether it was gained or spent is the event's kind.
    std::int32_t amount = 0;
    std::string itemId;
    // The balance after the change.
    std::int32_t balance = 0;
    // The name of the kind of item: "Currency", "Resource" or "Item".
    std::string itemType;
    std::optional<std::string> level;
    std::optional<std::string> transactionId;

    bool operator==(const ItemEvent&) const = default;
};

}  // namespace inkvale
