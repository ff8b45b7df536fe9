#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChangedItemObj.h"

namespace inkvale {

// One "answer" element of a step as written in the quest file.
struct AnswerObj {
    std::int32_t id = 0;
    std::string text;                      // the button label
    std::int32_t gotoElem = 0;             // id of the step it leads to; below 0: unwritten
    std::optional<std::string> condition;  // visibility condition; absent or empty: always
    std::optional<std::vector<ChangedItemObj>> items;  // item changes; absent when none
    int sourceLine = 0;  // line of the "answer" element, 0 when not read from a file
    int gotoLine = 0;    // line of its "goto" element (the answer's line when missing)
    int conditionLine = 0;
    std::vector<int> itemLines;  // line of each "item" of `items`
};

}  // namespace inkvale
