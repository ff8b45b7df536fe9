#pragma once

#include <cstdint>
#include <string_view>

namespace inkvale {

class Element;

// The price badge over the picture of a scenario whose pass the player has not bought: the
// element "ScenarioLockPanel" of the main screen with the cost in its "Panel/Text". Found
// by name in the open scenes at each call, so it never outlives the scene that holds it;
// where no open scene holds the badge, both operations do nothing.
class ScenarioLockPanel {
public:
    ScenarioLockPanel() = delete;

    static constexpr std::string_view THIS_OBJECT = "ScenarioLockPanel";
    static constexpr std::string_view TEXT_COST = "Panel/Text";

    // Writes the cost (a decimal number of essence) and shows the badge.
    static void show(std::int32_t cost);
    static void hide();

    // The badge, hidden or shown, or null.
    [[nodiscard]] static Element* thisObject();
};

}  // namespace inkvale
