/*
 * Runs the stored callback when the component is destroyed, unless disarmed.
 */
#include "QuestRowLink.h"

namespace inkvale {

QuestRowLink::~QuestRowLink() {
    if (onFreed_) {
        onFreed_();
    }
}

}  // namespace inkvale
