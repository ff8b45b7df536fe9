#pragma once

#include "catalogue/PlacementEnum.h"

namespace inkvale {

// The purchase promotions the quest rows and the scenarios consider at their moments (a
// locked paid quest, no ink, a quest passed or failed), asked of the Advertising port that
// app/ binds. A promotion is never worth stopping the game for: without a port, or when the
// advertising fails, the error is logged and the caller goes on as if none were due.
class PromotionOffers {
public:
    PromotionOffers() = delete;

    // Whether a promotion may be shown at the placement now.
    [[nodiscard]] static bool isDue(PlacementEnum placement);
    // Shows one at the placement when its gates allow it.
    static void consider(PlacementEnum placement);
};

}  // namespace inkvale
