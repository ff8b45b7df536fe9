#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ItemObj.h"
#include "StepObj.h"

namespace inkvale {

// One "quest" element of a quest file.
struct QuestObj {
    std::string name;  // unique within its file; may repeat across scenarios
    std::string description;
    std::vector<StepObj> steps;
    std::optional<std::vector<ItemObj>> itemsDescriptions;  // absent without "items"
    int sourceLine = 0;
};

}  // namespace inkvale
