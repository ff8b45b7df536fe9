#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers the behaviours of src/ui that layout files attach: "MessageControl"
// (MessageControlHost, on the main scene) and "SceneMessages" (on a scene opened over it).
// app/ calls it once at start, before the first scene loads. GameError when a name is
// taken already.
void registerUiBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
