#include "NewYearBonusAttacher.h"

#include <memory>

#include "catalogue/AwardControl.h"
#include "catalogue/AwardOccasion.h"
#include "persistence/PrefsControl.h"
#include "persistence/PrefsEnum.h"
#include "platform/GameError.h"
#include "platform/elements/Button.h"
#include "platform/elements/Element.h"
#include "ui/MessageControl.h"

namespace inkvale {

void NewYearBonusAttacher::start() {
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_NEWYEAR_BONUS)) {
        element().destroy();
        return;
    }
    Button* button = element().get<Button>();
    if (button == nullptr) {
        throw GameError("NewYearBonusAttacher on '" + element().name() + "' has no button");
    }
    button->addClickHandler([this] {
        // The box may outlive the button (its scene closed): the gift is still given.
        std::weak_ptr<const int> alive = lifeToken();
        MessageControl::showMessageBox(
            TITLE, GREETING,
            [this, alive] {
                giveBonus();
                if (!alive.expired()) {
                    element().destroy();
                }
            },
            MessageAlignment::CENTER);
    });
}

void NewYearBonusAttacher::giveBonus() {
    // Two taps may open the box twice before either is confirmed: one gift only.
    if (PrefsControl::getPlayerPrefBool(PrefsEnum::GOT_NEWYEAR_BONUS)) {
        return;
    }
    AwardControl::awardPlayer(AwardOccasions::NEW_YEAR);
    PrefsControl::savePlayerPref(PrefsEnum::GOT_NEWYEAR_BONUS, true);
}

}  // namespace inkvale
