#pragma once

namespace inkvale {

class BehaviourRegistry;

// Registers the local cloud's behaviour that its template attaches: "CloudSignInSheet" (the
// sign-in sheet, with its three parts as element settings). app/ calls it once at start,
// before the first scene loads. GameError when the name is taken already.
void registerCloudBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
