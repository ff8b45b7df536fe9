#pragma once

namespace inkvale {

class BehaviourRegistry;

// The reader scene's own behaviours under the names its layout uses: "MQR" (the reader)
// and "PanelShowingGate" (taps for the settings panel only while it is shown), and the
// start quest's "StartQuestMQR" and "TextAnimationControl" (its opening lines). The
// settings, style, text-size, items and back-button behaviours are registered by
// registerReaderSettingsBehaviours. GameError when a name is taken already.
void registerReaderBehaviours(BehaviourRegistry& registry);

}  // namespace inkvale
