#pragma once

#include <string_view>

namespace inkvale {

class Element;

// The main screen's elements as the scenario operations reach them: by name over the loaded
// scenes, hidden ones too, since the choose panel and the quest list switch each other on
// and off and a hidden badge is still written before it shows.
class ScreenElements {
public:
    ScreenElements() = delete;

    // The first element of that name in the loaded scenes (load order, active ones of a
    // scene before its hidden ones), or null when no loaded scene holds one.
    [[nodiscard]] static Element* find(std::string_view name);
};

}  // namespace inkvale
