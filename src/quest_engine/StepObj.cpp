/*
 * Answers two yes-or-no questions about a step by passing its optional flag texts to isTrueFlag.
 */
#include "StepObj.h"

#include "ItemObj.h"

namespace inkvale {

bool StepObj::isEnd() const {
    return isTrueFlag(end);
}

bool StepObj::isSuccress() const {
    return isTrueFlag(success);
}

}  // namespace inkvale
