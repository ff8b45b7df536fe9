#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// A help or offer button of the main screen (layout type "HelpButton", on a button, with
// the setting "index"): a click shows the help of that index (InterfaceControl's
// showHelpMessage). GameError naming the element when it has no button.
class HelpButton final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
