#pragma once

#include <vector>

#include "QuestObj.h"

namespace inkvale {

// A whole quest file: the quests of one scenario in file order.
struct QuestCollection {
    std::vector<QuestObj> quests;
};

}  // namespace inkvale
