#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/QuestData.h"
#include "catalogue/ScenarioGenreEnum.h"
#include "catalogue/ScenarioStageEnum.h"

namespace inkvale {

// One story series of the catalogue. Player progress never lives here: the live scenario is
// built from this record and the save.
struct ScenarioData {
    std::string fileName;  // key of the quest file and the downloadable content
    std::string name;      // display name and identity everywhere else
    ScenarioStageEnum stage = ScenarioStageEnum::DEVELOPMENT;
    std::string author;  // shown as "автор: {0}"; key of the author's profile
    ScenarioGenreEnum genre = ScenarioGenreEnum::OTHER;
    std::int32_t cost = 0;   // price of the scenario pass in essence; 0 is free
    bool forAdults = false;  // opening it shows the warning dialog first
    bool available = false;  // released; otherwise shown greyed as coming soon
    std::string image;       // background picture in the scenario pictures bundle
    std::string music;       // background music track
    std::string description;
    std::vector<QuestData> quests;
};

// The catalogue's records are built once and shared read-only; lists handed out are new
// lists of the same records.
using ScenarioList = std::vector<std::shared_ptr<const ScenarioData>>;

}  // namespace inkvale
