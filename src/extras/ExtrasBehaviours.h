#pragma once

namespace inkvale {

class BehaviourRegistry;

// The behaviours this folder's templates and the scenes attach by type name.
// GameError when a name is taken already.
void registerExtrasBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
