#pragma once

#include "quest_engine/StartQuestFlag.h"

namespace inkvale {

// A player who has not finished the introductory quest: final answers read
// "[Закончить квест]", as on a first install.
class FreshPlayerFlag final : public StartQuestFlag {
public:
    [[nodiscard]] bool isStartQuestPassed() const override { return false; }
};

}  // namespace inkvale
