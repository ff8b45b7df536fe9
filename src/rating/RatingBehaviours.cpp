/*
 * Registers three behaviours under the type names that layouts use, and declares the settings
 * RatingPresenter needs.
 */
#include "rating/RatingBehaviours.h"

#include "platform/scenes/BehaviourRegistry.h"
#include "platform/scenes/BehaviourSettings.h"
#include "rating/PlayerProfilePanel.h"
#include "rating/RatingPresenter.h"
#include "rating/StarHighlighter.h"

namespace inkvale {

void registerRatingBehaviours(BehaviourRegistry& registry) {
    registry.add<StarHighlighter>("StarHighlighter");
    registry.add<PlayerProfilePanel>("PlayerProfilePanel");
    // RatingPresenter::start wires these same six names to buttons, so a renamed setting has to
    // change in both places.
    registry.add<RatingPresenter>("RatingPresenter")
        .needs("back", SettingKind::Element)
        .needs("header", SettingKind::Element)
        .needs("firstPage", SettingKind::Element)
        .needs("previousPage", SettingKind::Element)
        .needs("nextPage", SettingKind::Element)
        .needs("lastPage", SettingKind::Element);
}

}  // namespace inkvale
