#pragma once

#include "platform/scenes/Behaviour.h"

namespace inkvale {

// Rebuilds the toast and the dialog box for the scene it belongs to when that scene starts
// (layout type "SceneMessages"), for a scene opened over the main scene whose own screen
// controller does not do it itself. The scene is told by the loaded scene that holds this
// element, read by its TScenes name.
class SceneMessages final : public Behaviour {
public:
    void start() override;
};

}  // namespace inkvale
