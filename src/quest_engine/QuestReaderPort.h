#pragma once

#include "QuestEndState.h"

namespace inkvale {

class MiniStep;

// What answer actions ask of the quest reader on screen.
class QuestReaderPort {
public:
    virtual ~QuestReaderPort() = default;
    // Shows a step; the step belongs to a quest that outlives the call.
    virtual void updatePanel(const MiniStep& step) = 0;
    // Ends the run at once with that result.
    virtual void endQuest(QuestEndState result) = 0;
    // Closes the run at an end step, offering to continue a failed one.
    virtual void showContinueQuestOffer(bool success) = 0;
};

}  // namespace inkvale
