#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "catalogue/ScenarioGenreEnum.h"
#include "catalogue/ScenarioStageEnum.h"

namespace inkvale {

// One row of content/catalogue/scenarios.json: a scenario's identity and telling values, and
// how many quests its story file must hold. The story file adds the texts.
struct ScenarioTableRow {
    std::string fileName;
    std::string name;
    ScenarioStageEnum stage = ScenarioStageEnum::DEVELOPMENT;
    std::string author;
    ScenarioGenreEnum genre = ScenarioGenreEnum::OTHER;
    std::int32_t cost = 0;
    bool forAdults = false;
    bool available = false;
    std::string image;
    std::string music;
    std::int32_t questCount = 0;
    std::map<std::int32_t, std::int32_t> paidQuests;  // quest position from 1 -> price
};

}  // namespace inkvale
