#pragma once

#include <string>
#include <string_view>

#include "quest_engine/QuestObj.h"

namespace inkvale {

// A quest's step graph in Graphviz's dot language, for authors who want to see the shape
// of a chapter: a node per step, an edge per answer.
class DotGraph {
public:
    // How many characters of a step's text its node shows.
    static constexpr std::size_t LABEL_CHARACTERS = 30;

    static std::string render(const QuestObj& quest);

    // Text made safe inside a double-quoted dot string, on one line.
    static std::string escape(std::string_view text);
};

}  // namespace inkvale
