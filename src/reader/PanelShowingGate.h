#pragma once

#include <string_view>

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Lets a sliding panel take taps only while it is shown (layout type "PanelShowingGate").
// The animator's flag moves the panel on screen, but taps go by the panel's place in the
// layout, so a hidden panel would still catch them; this switches the element's canvas
// group to follow the flag every frame.
class PanelShowingGate final : public Behaviour {
public:
    static constexpr std::string_view DEFAULT_FLAG = "isShowing";

    void start() override;
    void update() override;

private:
    void follow();
};

}  // namespace inkvale
