/*
 * Copies an animator flag onto the element's canvas group. start checks for the flag, adds a
 * missing group and copies once, so the state is right before the first update, which then repeats
 * the copy.
 */
#include "PanelShowingGate.h"

#include <string>

#include "platform/GameError.h"
#include "platform/elements/Animator.h"
#include "platform/elements/CanvasGroup.h"
#include "platform/elements/Element.h"

namespace inkvale {

void PanelShowingGate::start() {
    const std::string flag = settings().text("flag", DEFAULT_FLAG);
    const Animator* animator = element().get<Animator>();
    if (animator == nullptr || !animator->hasParameter(flag)) {
        throw GameError("PanelShowingGate on '" + element().name() +
                        "' needs an animator with the flag '" + flag + "'");
    }
    if (element().get<CanvasGroup>() == nullptr) {
        element().add<CanvasGroup>();
    }
    follow();
}

void PanelShowingGate::update() {
    follow();
}

void PanelShowingGate::follow() {
    const Animator* animator = element().get<Animator>();
    CanvasGroup* group = element().get<CanvasGroup>();
    // Both are looked up again on each call; if either is missing, the group is left as it was.
    if (animator == nullptr || group == nullptr) {
        return;
    }
    const bool shown = animator->getBool(settings().text("flag", DEFAULT_FLAG));
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace inkvale
