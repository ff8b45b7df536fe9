#include "rating/RatingBehaviours.h"

#include "platform/scenes/BehaviourRegistry.h"
#include "rating/StarHighlighter.h"

namespace inkvale {

void registerRatingBehaviours(BehaviourRegistry& registry) {
    registry.add<StarHighlighter>("StarHighlighter");
}

}  // namespace inkvale
