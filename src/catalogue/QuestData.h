#pragma once

#include <cstdint>
#include <string>

#include "catalogue/QuestStageEnum.h"

namespace inkvale {

// One chapter of a scenario as the catalogue ships it. Its position in the scenario's list,
// counted from 1, is its id.
struct QuestData {
    std::string description;      // the teaser of the start dialogs
    std::int32_t difficulty = 1;  // 1 to 5; drives the score
    std::string name;             // key in the scenario's quest file and in the save file
    std::int32_t price = 0;       // essence that unlocks the quest for good; 0 is free
    QuestStageEnum stage = QuestStageEnum::READY;
};

}  // namespace inkvale
