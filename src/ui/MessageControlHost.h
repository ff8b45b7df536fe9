#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// The main scene's owner of the messages (layout type "MessageControl"): when the main
// scene first starts, no toast is in progress and the toast and dialog box are built for
// ScenarioScene. The toast's fade itself runs on the loop's frames (see MessageControl).
class MessageControlHost final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
