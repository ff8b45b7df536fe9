#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/ScenarioElement.h"
#include "catalogue/ScenarioGenreEnum.h"
#include "catalogue/Settings.h"
#include "platform/input/ElementRef.h"

namespace inkvale {

class Element;
class Scenario;

// One genre of the picker: a header with the genre's label ("Header/Text") over a grid of
// its scenarios ("Body"). Made from "Prefabs/ScenarioPicker/ScenarioRegion" and named after
// the genre's member ("ADVENTURE"); a genre without scenarios keeps its empty region, which
// says so in its "TextEmpty" (where the template has one) until a scenario is added.
class ScenarioRegion {
public:
    static constexpr std::string_view PREFAB = Settings::SCENARIO_REGION;
    static constexpr std::string_view HEADER_TEXT = "Header/Text";
    static constexpr std::string_view BODY = "Body";
    static constexpr std::string_view TEXT_EMPTY = "TextEmpty";

    // Creates the region at the end of `scroll` with the label in its header. GameError
    // naming the template and the part when it has no header text or no body (the half-made
    // region is destroyed).
    ScenarioRegion(Element& scroll, ScenarioGenreEnum genre, std::string_view label);
    ScenarioRegion(const ScenarioRegion&) = delete;
    ScenarioRegion& operator=(const ScenarioRegion&) = delete;

    // Adds the scenario at the end of the body (see ScenarioElement). GameError when the
    // region is gone or the element cannot be made.
    ScenarioElement& add(const Scenario& scenario, std::function<void()> onTap);

    // The region, or null once it is freed.
    [[nodiscard]] Element* instance() const { return instance_.get(); }
    [[nodiscard]] ScenarioGenreEnum genre() const { return genre_; }
    [[nodiscard]] const std::vector<std::unique_ptr<ScenarioElement>>& elements() const {
        return elements_;
    }

private:
    ElementRef instance_;
    ScenarioGenreEnum genre_;
    std::vector<std::unique_ptr<ScenarioElement>> elements_;
};

}  // namespace inkvale
