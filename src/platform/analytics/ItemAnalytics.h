#pragma once

#include <string_view>

#include "platform/analytics/ItemEvent.h"

namespace inkvale {

// The second platform analytics service: standard item and level events only. A service
// that cannot take an event fails with a GameError naming it.
class ItemAnalytics {
public:
    virtual ~ItemAnalytics() = default;

    virtual void itemAcquired(const ItemEvent& event) = 0;
    virtual void itemSpent(const ItemEvent& event) = 0;
    // A quest passed.
    virtual void levelUp(std::string_view questName) = 0;
    // A quest failed.
    virtual void levelFail(std::string_view questName) = 0;
};

}  // namespace inkvale
