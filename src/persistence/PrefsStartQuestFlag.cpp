/*
 * Reads the stored flag anew on each call; a missing value means false.
 */
#include "PrefsStartQuestFlag.h"

#include "PrefsControl.h"

namespace inkvale {

bool PrefsStartQuestFlag::isStartQuestPassed() const {
    return PrefsControl::getPlayerPrefBool(PrefsEnum::START_QUEST_PASSED);
}

}  // namespace inkvale
