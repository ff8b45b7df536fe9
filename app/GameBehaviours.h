#pragma once

namespace inkvale {

class BehaviourRegistry;

// Every behaviour type the shipped layouts attach, under the names they use: the
// interface's (src/ui), the house ads' (src/platform/ads), the store's and the local
// cloud's sheets (src/platform/purchases, src/platform/cloud), the reader's (src/reader), the rate
// prompts' (src/rating) and the showcase's (app/showcase).
// The game calls it once before its first scene loads; the layout check in the tests calls
// it too. GameError when a name is taken already.
void registerGameBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
