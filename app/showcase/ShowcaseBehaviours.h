#pragma once

namespace inkvale {

class BehaviourRegistry;

// The behaviours of the showcase scene (content/scenes/Showcase.xml): ShowcasePages,
// ShowcaseControls and ShowcaseActions.
class ShowcaseBehaviours {
public:
    static void registerAll(BehaviourRegistry& registry);
};

}  // namespace inkvale
